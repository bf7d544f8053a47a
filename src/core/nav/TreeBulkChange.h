#pragma once

#include "core/nav/DirectoryTree.h"

namespace kestrix {

// A tree command runs: a view must not start another until it is over (the command lets
// events run, and a node it holds could otherwise go).
class DirectoryTree::Operation {
public:
    explicit Operation(DirectoryTree& tree) : tree_(tree) { ++tree_.depth_; }
    ~Operation() { --tree_.depth_; }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    DirectoryTree& tree_;
};

// The hourglass shows and the view stops painting (or hides, with `hide`) while nodes come and
// go; only the outermost of several changes, one inside another, tells the view and the user.
class DirectoryTree::BulkChange {
public:
    explicit BulkChange(DirectoryTree& tree, bool hide = false) : tree_(tree), hide_(hide) {
        if (tree_.bulk_++ == 0) {
            tree_.context_.ui.setBusy(true);
            tree_.observer_->bulkChange(true, hide_);
        }
    }
    ~BulkChange() {
        if (--tree_.bulk_ == 0) {
            tree_.observer_->bulkChange(false, hide_);
            tree_.context_.ui.setBusy(false);
        }
    }
    BulkChange(const BulkChange&) = delete;
    BulkChange& operator=(const BulkChange&) = delete;

private:
    DirectoryTree& tree_;
    bool hide_;
};

}  // namespace kestrix
