// The directory tree's nodes: building the volumes, reading sub-folders one level ahead of the
// open nodes, the path of a node, and what selecting, opening and closing a node do.
#include "core/nav/DirectoryTree.h"

#include <algorithm>

#include "core/base/Text.h"
#include "core/nav/TreeBulkChange.h"

namespace kestrix {

namespace {

constexpr std::string_view ThisPCPrefix = "This PC/";

bool isFolderEntry(const DirEntry& entry, std::uint32_t refused) {
    if (entry.name == "." || entry.name == "..")
        return false;
    // An entry known by its name alone says nothing of its kind; a link is an entry of its own
    // and never a folder of the tree, so that the tree never leads outside what it shows.
    if (entry.status != ListStatus::Ok || !entry.stat.isDirectory())
        return false;
    return (entry.stat.attributes & (attr::Link | refused)) == 0;
}

}  // namespace

DirectoryTree::DirectoryTree(const TreeContext& context) : context_(context) {}

DirectoryTree::~DirectoryTree() = default;

// The prefix goes after the blanks that indent a line.
void DirectoryTree::logAll(const std::string& text) {
    if (!context_.log.logAll())
        return;
    const std::size_t indent = text.find_first_not_of(' ');
    std::string line = text;
    line.insert(indent == std::string::npos ? 0 : indent, logPrefix_);
    context_.log.addLog(line);
}

void DirectoryTree::logAndShow(const std::string& text) {
    context_.log.addLog(text);
    context_.ui.showMessage(MessageKind::Warning, text);
}

void DirectoryTree::showSelectedDir(const std::string& dir) {
    context_.state.selectedDir = dir;
    observer_->addressShown(dir);
}

void DirectoryTree::getDrives() {
    Operation operation(*this);
    BulkChange bulk(*this);
    observer_->treeAboutToBeRebuilt();
    selected_ = nullptr;
    root_ = std::make_unique<TreeNode>();
    root_->text = std::string(ThisPC);
    std::vector<std::string> volumes = context_.fs.mountedVolumes();
    for (std::string& volume : volumes) {
        volume = withTrailingSeparator(volume);
        logAll("GetDrives= " + std::string(ThisPC) + " Add_Child=" + volume);
    }
    for (std::string& volume : volumes) {
        auto node = std::make_unique<TreeNode>();
        node->text = std::move(volume);
        node->parent = root_.get();
        node->row = root_->children.size();
        root_->children.push_back(std::move(node));
    }
    observer_->treeRebuilt();
    // The tree stands at its root again, though its folder stays what it was.
    selected_ = root_.get();
    observer_->nodeSelected(*root_);
    expand(*root_);
    root_->loaded = true;
}

void DirectoryTree::addTreeSubDirectories(const std::string& startDir, TreeNode& item) {
    if (startDir == ThisPC) {
        getDrives();
        return;
    }
    Operation operation(*this);
    const std::int64_t started = context_.clock.monotonicMs();
    item.loaded = false;
    const std::string dir = withTrailingSeparator(startDir);
    logAll("Add_SubDirectories=" + item.text);

    std::uint32_t refused = 0;
    if (!switches_.showHidden)
        refused |= attr::Hidden;
    if (!switches_.showSystem)
        refused |= attr::System;
    std::vector<DirEntry> entries;
    const ListingPace pace{std::max(1, context_.state.stopIntvl), [this] {
                               context_.ui.processEvents();
                               return true;
                           }};
    const ListStatus status = context_.fs.listSubdirectories(dir, entries, &pace);

    std::vector<std::string> names;
    std::int64_t examined = 0;
    for (DirEntry& entry : entries) {
        // Hidden and system marks set by hand are kept outside the inode: they are read for
        // the folders alone, a call each, rather than for every entry of a large folder.
        if (refused != 0 && isFolderEntry(entry, 0)) {
            const std::optional<std::uint32_t> live = context_.fs.attributes(dir + entry.name);
            if (live)
                entry.stat.attributes |= *live & (attr::Hidden | attr::System);
            if (++examined % pace.every == 0)
                context_.ui.processEvents();
        }
        if (isFolderEntry(entry, refused))
            names.push_back(entry.name);
    }
    if (context_.log.logAll()) {
        for (const std::string& name : names)
            logAll("  SubDir=" + item.text + " Add_Child=" + name);
    }
    const std::size_t count = names.size();
    appendChildren(item, names);

    const std::string last = entries.empty() ? std::string() : entries.back().name;
    if (status == ListStatus::NotFound)
        logAndShow("Path not found: " + dir + last);
    else if (status == ListStatus::AccessDenied)
        context_.log.addLog("Access denied: " + dir + last);
    item.loaded = true;
    if (context_.log.logStopwatch()) {
        context_.log.addLog("Add " + std::to_string(count) + " tree sub-directories= " + dir +
                            ", Time=" + formatElapsed(context_.clock.monotonicMs() - started));
    }
}

void DirectoryTree::appendChildren(TreeNode& item, std::vector<std::string>& names) {
    if (names.empty())
        return;
    observer_->childrenAboutToBeAdded(item, names.size());
    item.children.reserve(item.children.size() + names.size());
    for (std::string& name : names) {
        auto node = std::make_unique<TreeNode>();
        node->text = std::move(name);
        node->parent = &item;
        node->row = item.children.size();
        item.children.push_back(std::move(node));
    }
    observer_->childrenAdded(item);
}

bool DirectoryTree::isBelow(const TreeNode* node, const TreeNode& ancestor) const {
    for (const TreeNode* up = node != nullptr ? node->parent : nullptr; up != nullptr;
         up = up->parent) {
        if (up == &ancestor)
            return true;
    }
    return false;
}

// When the selected node goes with the others, the selection moves up to `node`, quietly: the
// folder is not changed by the user, so nothing is scanned.
void DirectoryTree::removeChildren(TreeNode& node) {
    if (node.children.empty())
        return;
    const bool selectionGoes = isBelow(selected_, node);
    observer_->childrenAboutToBeRemoved(node);
    node.children.clear();
    node.expanded = false;
    observer_->childrenRemoved(node);
    if (selectionGoes) {
        selected_ = &node;
        observer_->nodeSelected(node);
        showSelectedDir(getAllParents(node));
    }
}

// Folder paths keep their trailing '/' here, as every folder held in the session state does
// (and the root "/" would otherwise be empty).
std::string DirectoryTree::getAllParents(const TreeNode& item) const {
    const std::int64_t started = context_.clock.monotonicMs();
    std::string path = withTrailingSeparator(item.text);
    for (const TreeNode* ancestor = item.parent; ancestor != nullptr; ancestor = ancestor->parent) {
        if (endsWith(ancestor->text, "/"))
            path = ancestor->text + path;
        else
            path = ancestor->text + PathSeparator + path;
    }
    if (path == ThisPCPrefix)
        path = std::string(ThisPC);
    else if (startsWith(path, ThisPCPrefix))
        path.erase(0, ThisPCPrefix.size());
    if (context_.log.logStopwatch()) {
        context_.log.addLog("Get all parents= " + path +
                            ", Time=" + formatElapsed(context_.clock.monotonicMs() - started));
    }
    return path;
}

// A node shows only below open nodes: those above it that are closed open first, from the top,
// each reading its children's sub-folders as any opening does.
void DirectoryTree::select(TreeNode& node) {
    Operation operation(*this);
    std::vector<TreeNode*> closed;
    for (TreeNode* up = node.parent; up != nullptr; up = up->parent) {
        if (!up->expanded)
            closed.push_back(up);
    }
    for (auto up = closed.rbegin(); up != closed.rend(); ++up)
        expand(**up);
    selected_ = &node;
    observer_->nodeSelected(node);
    treeChange(node);
}

void DirectoryTree::treeChange(TreeNode& node) {
    std::string path;
    {
        BulkChange bulk(*this);
        path = getAllParents(node);
        if (!node.loaded)
            addTreeSubDirectories(path, node);
    }
    showSelectedDir(path);
    logAll("TreeView_Change_directory=" + path);
    if (notify_ && changeHandler_)
        changeHandler_();
}

// Events run first: this is where Esc reaches a long Expand all. Esc also ends a long
// expansion between two children; those not read yet stay unread until the node opens again.
void DirectoryTree::expand(TreeNode& node) {
    Operation operation(*this);
    context_.ui.processEvents();
    if (node.hasChildren() && !context_.state.cancelStopEsc) {
        BulkChange bulk(*this);
        for (const std::unique_ptr<TreeNode>& child : node.children) {
            if (context_.state.cancelStopEsc)
                break;
            if (child->loaded)
                continue;
            const std::string path = getAllParents(*child);
            logAll("TreeView_Expand_directory=" + path);
            addTreeSubDirectories(path, *child);
            context_.ui.processEvents();
        }
    } else {
        logAll("TreeView_Expand-No_Children_or_Cancelled=" + node.text);
    }
    node.expanded = true;
    observer_->nodeExpanded(node);
}

void DirectoryTree::collapse(TreeNode& node) {
    Operation operation(*this);
    context_.state.cancelStopEsc = false;
    for (const std::unique_ptr<TreeNode>& child : node.children) {
        if (!child->hasChildren())
            continue;
        logAll("TreeView_Collapsed-delete_children=" + child->text);
        removeChildren(*child);
        child->loaded = false;
    }
    node.expanded = false;
    observer_->nodeCollapsed(node);
}

}  // namespace kestrix
