#pragma once

#include <QWidget>
#include <string>

#include "core/nav/DirectoryTree.h"
#include "core/nav/TreeObserver.h"

class QCheckBox;
class QTreeView;

namespace kestrix::ui {

class DirectoryTreeModel;

// The "Tree" page: the switches "System" (CheckBox28) and "Hidden" (CheckBox29) above the
// directory tree (TreeView1). It follows every change the core tree makes, and tells of what
// the user does to the view; a change it makes itself to follow the tree is not told back.
class TreePane : public QWidget, public TreeObserver {
    Q_OBJECT

public:
    TreePane(const DirectoryTree& tree, QWidget* parent = nullptr);

    QTreeView* view() const { return view_; }
    DirectoryTreeModel* model() const { return model_; }
    void showSwitches(bool showSystem, bool showHidden);
    // A tree that follows another tree's switches shows none of its own.
    void hideSwitches();
    // The view's current node becomes `node` again (after a click the tree could not take).
    void showSelected(const TreeNode* node);

    // TreeObserver
    void treeAboutToBeRebuilt() override;
    void treeRebuilt() override;
    void childrenAboutToBeAdded(const TreeNode& parent, std::size_t count) override;
    void childrenAdded(const TreeNode& parent) override;
    void childrenAboutToBeRemoved(const TreeNode& parent) override;
    void childrenRemoved(const TreeNode& parent) override;
    void nodeExpanded(const TreeNode& node) override;
    void nodeCollapsed(const TreeNode& node) override;
    void nodeSelected(const TreeNode& node) override;
    void addressShown(const std::string& dir) override;
    void bulkChange(bool starts, bool hide) override;

signals:
    void nodeClicked(TreeNode* node);
    void nodeOpened(TreeNode* node);
    void nodeClosed(TreeNode* node);
    // "System" or "Hidden" was clicked.
    void switchClicked(bool showSystem, bool showHidden);
    void addressChanged(const std::string& dir);
    void menuRequested(const QPoint& globalPosition);

private:
    // Runs `change` to the view without telling of it.
    template <typename Change>
    void follow(Change change);

    QCheckBox* system_ = nullptr;
    QCheckBox* hidden_ = nullptr;
    QTreeView* view_ = nullptr;
    DirectoryTreeModel* model_ = nullptr;
    bool following_ = false;
};

}  // namespace kestrix::ui
