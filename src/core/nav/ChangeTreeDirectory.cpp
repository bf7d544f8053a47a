// Finding a folder given as text in the tree: from its volume's node down, one name at a time,
// reading each node on the way that has not been read yet.
#include "core/base/Text.h"
#include "core/config/Folders.h"
#include "core/nav/DirectoryTree.h"
#include "core/nav/TreeBulkChange.h"

namespace kestrix {

namespace {

constexpr std::size_t LongestPath = 256;

std::size_t characterCount(std::string_view text) {
    return characterBounds(text).size() - 1;
}

}  // namespace

bool DirectoryTree::changeTreeDirectory(std::string tempdir) {
    Operation operation(*this);
    const std::int64_t started = context_.clock.monotonicMs();
    if (characterCount(tempdir) > LongestPath) {
        logAndShow("Pathname exceeds 256 characters");
        tempdir = std::string(ThisPC);
    }
    if (tempdir.empty() || tempdir == "\\")
        tempdir = std::string(ThisPC);

    if (tempdir == ThisPC) {
        showSelectedDir(tempdir);
        if (root_ == nullptr)
            getDrives();
        select(*root_);
        return true;
    }
    // The rule for a lower-case drive letter; a path here starts with '/', so it never applies.
    if (tempdir[0] >= 'a' && tempdir[0] <= 'z')
        tempdir[0] = asciiUpper(tempdir[0]);
    if (!isExistingDirectory(context_.fs, tempdir)) {
        logAndShow("Drive or Directory not found: " + tempdir);
        return true;
    }
    tempdir = withTrailingSeparator(tempdir);
    showSelectedDir(tempdir);
    logAll("Change_Tree_directory=" + context_.state.selectedDir);

    TreeNode* target = nullptr;
    {
        BulkChange bulk(*this);
        if (root_ == nullptr)
            getDrives();
        TreeNode* volume = findVolume(tempdir);
        if (volume == nullptr) {
            logAndShow("Drive not found: " + tempdir);
        } else {
            target = descend(*volume, tempdir);
            if (target == nullptr)
                logAndShow("Directory not found: " + tempdir);
        }
        if (target == nullptr)
            showSelectedDir(std::string(ThisPC));
        TreeNode& shown = target != nullptr ? *target : *root_;
        if (!shown.loaded)
            addTreeSubDirectories(getAllParents(shown), shown);
    }
    TreeNode& shown = target != nullptr ? *target : *root_;
    logAll("Select Tree Directory: " + shown.text);
    select(shown);
    if (context_.log.logStopwatch()) {
        context_.log.addLog("ChangeTreeDirectory: " + tempdir +
                            ", Time=" + formatElapsed(context_.clock.monotonicMs() - started));
    }
    return target != nullptr;
}

// The node of the volume that holds `dir`: the one whose text is its mount point.
TreeNode* DirectoryTree::findVolume(const std::string& dir) const {
    const std::string mountPoint = withTrailingSeparator(context_.fs.volumeRoot(dir));
    for (const std::unique_ptr<TreeNode>& volume : root_->children) {
        if (volume->text == mountPoint)
            return volume.get();
    }
    return nullptr;
}

// Each step takes the first child whose path begins `wanted`, comparing bytes exactly: a name
// listed in another letter case, or one the switches keep out of the tree, is not found. A node
// without a matching child (or without children at all) ends the descent with nothing.
TreeNode* DirectoryTree::descend(TreeNode& volume, const std::string& wanted) {
    std::string path = volume.text;
    TreeNode* current = &volume;
    while (path != wanted) {
        if (!current->loaded)
            addTreeSubDirectories(path, *current);
        TreeNode* next = nullptr;
        for (const std::unique_ptr<TreeNode>& child : current->children) {
            std::string candidate = path + child->text + PathSeparator;
            if (startsWith(wanted, candidate)) {
                next = child.get();
                path = std::move(candidate);
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
    }
    return current;
}

bool DirectoryTree::findAndSelectTreeNode(const std::string& tempDir) {
    if (root_ == nullptr)
        return false;
    for (const std::unique_ptr<TreeNode>& volume : root_->children) {
        if (equalsIgnoreAsciiCase(volume->text, tempDir)) {
            select(*volume);
            return true;
        }
    }
    return false;
}

}  // namespace kestrix
