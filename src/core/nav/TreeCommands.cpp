// The tree's commands: Refresh and the two reloads it uses, Expand all, Collapse all and Up one
// level.
#include "core/base/Text.h"
#include "core/config/Folders.h"
#include "core/nav/DirectoryTree.h"
#include "core/nav/TreeBulkChange.h"

namespace kestrix {

// During start-up the switches are set from the settings file: those clicks rebuild nothing.
void DirectoryTree::refresh(bool fromSwitch) {
    SessionState& state = context_.state;
    if (fromSwitch && state.initInProgress)
        return;
    Operation operation(*this);
    if (state.selectedDir == ThisPC || fromSwitch) {
        getDrives();
    } else if (isExistingDirectory(context_.fs, state.selectedDir)) {
        updateTreeSelected();
    } else {
        logAndShow("Path not accessible: " + state.selectedDir);
        updateTreeParent();
    }
    logAll("TreeView_Refresh_directory: " + state.selectedDir);
    if (changeHandler_)
        changeHandler_();
}

// Drops the node's children, reads them again and opens the node; its path.
std::string DirectoryTree::reload(TreeNode& node) {
    BulkChange bulk(*this);
    removeChildren(node);
    node.loaded = false;
    const std::string path = getAllParents(node);
    addTreeSubDirectories(path, node);
    expand(node);
    return path;
}

bool DirectoryTree::updateTreeSelected() {
    Operation operation(*this);
    if (selected_ == nullptr || selected_->isRoot()) {
        getDrives();
        return true;
    }
    const std::string path = reload(*selected_);
    showSelectedDir(path);
    logAll("TreeView_Update_Current_directory=" + path);
    return true;
}

// The parent loses the selected node and its siblings, reads them again and is selected.
bool DirectoryTree::updateTreeParent() {
    Operation operation(*this);
    if (selected_ == nullptr || selected_->isRoot() || selected_->parent->isRoot()) {
        getDrives();
        return true;
    }
    TreeNode& parent = *selected_->parent;
    const std::string path = reload(parent);
    selected_ = &parent;
    observer_->nodeSelected(parent);
    showSelectedDir(path);
    logAll("TreeView_Update_Parent_directory=" + path);
    return true;
}

void DirectoryTree::expandAll() {
    if (selected_ == nullptr)
        return;
    if (selected_->isRoot() &&
        context_.ui.ask(MessageKind::Warning,
                        "Expanding all drives and folders may take VERY long!",
                        Buttons::OkCancel) != Answer::Ok) {
        return;
    }
    Operation operation(*this);
    const std::int64_t started = context_.clock.monotonicMs();
    TreeNode& top = *selected_;
    {
        BulkChange bulk(*this, true);
        std::vector<TreeNode*> open{&top};
        while (!open.empty()) {
            TreeNode* node = open.back();
            open.pop_back();
            expand(*node);
            for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
                if ((*child)->hasChildren())
                    open.push_back(child->get());
            }
        }
    }
    if (context_.log.logStopwatch()) {
        context_.log.addLog("Expand all directory= " + top.text +
                            ", Time=" + formatElapsed(context_.clock.monotonicMs() - started));
    }
}

// Closing a node drops what lies two levels below it, so closing the top is enough: every node
// under it is closed with it.
void DirectoryTree::collapseAll() {
    if (selected_ == nullptr)
        return;
    Operation operation(*this);
    const std::int64_t started = context_.clock.monotonicMs();
    TreeNode& top = *selected_;
    {
        BulkChange bulk(*this, true);
        collapse(top);
    }
    if (context_.log.logStopwatch()) {
        context_.log.addLog("Collapse all directory= " + top.text +
                            ", Time=" + formatElapsed(context_.clock.monotonicMs() - started));
    }
}

void DirectoryTree::upOneLevel() {
    if (selected_ != nullptr && !selected_->isRoot())
        select(*selected_->parent);
}

}  // namespace kestrix
