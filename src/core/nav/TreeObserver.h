#pragma once

#include <cstddef>
#include <string>

#include "core/nav/TreeNode.h"

namespace kestrix {

// What a view of the directory tree is told, so that it can follow every change the tree makes
// (a Qt model turns these into its begin/end notifications). Children are only ever added at
// the end of a node's list, and only ever removed all at once.
class TreeObserver {
public:
    virtual ~TreeObserver() = default;

    // Every node goes and the tree is built anew.
    virtual void treeAboutToBeRebuilt() {}
    virtual void treeRebuilt() {}
    // `count` children are about to be appended to `parent`.
    virtual void childrenAboutToBeAdded(const TreeNode& /*parent*/, std::size_t /*count*/) {}
    virtual void childrenAdded(const TreeNode& /*parent*/) {}
    // Every child of `parent` (and everything below them) is about to go.
    virtual void childrenAboutToBeRemoved(const TreeNode& /*parent*/) {}
    virtual void childrenRemoved(const TreeNode& /*parent*/) {}
    // The node is open: its children show; or closed.
    virtual void nodeExpanded(const TreeNode& /*node*/) {}
    virtual void nodeCollapsed(const TreeNode& /*node*/) {}
    // The node is the tree's current one.
    virtual void nodeSelected(const TreeNode& /*node*/) {}
    // The address bar shows `dir` (a folder path or "This PC").
    virtual void addressShown(const std::string& /*dir*/) {}
    // A bulk change starts (true) or ends (false): the view need not paint in between; `hide`
    // asks it to hide meanwhile (Expand all, Collapse all, the final selection of a move).
    virtual void bulkChange(bool /*starts*/, bool /*hide*/) {}
};

}  // namespace kestrix
