#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base/DateTime.h"
#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/nav/TreeNode.h"
#include "core/nav/TreeObserver.h"

namespace kestrix {

// What the tree works with: the shared state (selectedDir, the cancel request, StopIntvl), the
// log, the file system and the user.
struct TreeContext {
    SessionState& state;
    ActivityLog& log;
    FileSystem& fs;
    UserInterface& ui;
    const Clock& clock;
};

// Which folders the tree lists besides the ordinary ones: those with the attribute S ("System")
// and those with H ("Hidden").
struct TreeSwitches {
    bool showSystem = false;
    bool showHidden = false;
};

// The directory tree: "This PC", the mounted volumes below it and their folders, read lazily one
// level ahead of the open nodes. The selected node is the program's current folder
// (SessionState::selectedDir). Every change is told to the observer, so a view can follow it;
// the tree itself never waits for the view.
class DirectoryTree {
public:
    explicit DirectoryTree(const TreeContext& context);
    ~DirectoryTree();

    void setObserver(TreeObserver* observer) {
        observer_ = observer != nullptr ? observer : &none_;
    }
    // What a change of the selected node runs afterwards (ScanChangedDir), unless notification is
    // switched off.
    void setChangeHandler(std::function<void()> handler) { changeHandler_ = std::move(handler); }
    void setChangeNotification(bool on) { notify_ = on; }
    // What the tree's "Log all commands" lines start with, so that a second tree (the Copy /
    // Move dialog's, "[c/m] ") can be told apart from the window's in the log.
    void setLogPrefix(std::string prefix) { logPrefix_ = std::move(prefix); }
    TreeSwitches& switches() { return switches_; }

    // The root "This PC"; null until the tree is first built.
    TreeNode* root() const { return root_.get(); }
    TreeNode* selected() const { return selected_; }
    // A tree command runs (it lets events run): a view must not start another meanwhile.
    bool busy() const { return depth_ > 0; }

    // Rebuilds the whole tree: "This PC" with one node per mounted volume, opened.
    void getDrives();
    // Reads the sub-folders of `startDir` into `item` and marks it loaded.
    void addTreeSubDirectories(const std::string& startDir, TreeNode& item);
    // The folder path of a node, with its trailing '/'; "This PC" for the root.
    std::string getAllParents(const TreeNode& item) const;

    // Makes `node` the current one and runs the change handling (TreeView1Change).
    void select(TreeNode& node);
    // The node was opened (TreeView1Expanded): each child not read yet has its sub-folders read,
    // unless the cancel request is set.
    void expand(TreeNode& node);
    // The node was closed (TreeView1Collapsed): its children forget their own children.
    void collapse(TreeNode& node);

    // Finds, loads and selects the folder `tempdir` (a path or "This PC"); false when it could
    // not be found below its volume, the tree then standing at "This PC".
    bool changeTreeDirectory(std::string tempdir);
    // Reads the selected node's sub-folders again (its parent's, for UpdateTreeParent).
    bool updateTreeSelected();
    bool updateTreeParent();
    // Selects the volume node whose text is `tempDir`, ignoring case; false when there is none.
    bool findAndSelectTreeNode(const std::string& tempDir);
    // Refresh1Click; `fromSwitch`: sent by a click on "System" or "Hidden".
    void refresh(bool fromSwitch);
    // Expands the selected node and everything below it; at "This PC" only when the user agrees.
    void expandAll();
    void collapseAll();
    // Selects the selected node's parent, unless it is "This PC".
    void upOneLevel();

private:
    class Operation;
    class BulkChange;

    void clear();
    void appendChildren(TreeNode& item, std::vector<std::string>& names);
    void removeChildren(TreeNode& node);
    void treeChange(TreeNode& node);
    std::string reload(TreeNode& node);
    bool isBelow(const TreeNode* node, const TreeNode& ancestor) const;
    void showSelectedDir(const std::string& dir);
    TreeNode* findVolume(const std::string& dir) const;
    TreeNode* descend(TreeNode& volume, const std::string& wanted);
    void logAll(const std::string& text);
    void logAndShow(const std::string& text);

    TreeContext context_;
    TreeObserver none_;
    TreeObserver* observer_ = &none_;
    std::function<void()> changeHandler_;
    bool notify_ = true;
    std::string logPrefix_;
    TreeSwitches switches_;
    std::unique_ptr<TreeNode> root_;
    TreeNode* selected_ = nullptr;
    int depth_ = 0;  // tree commands running, one inside another
    int bulk_ = 0;   // bulk changes running, one inside another
};

}  // namespace kestrix
