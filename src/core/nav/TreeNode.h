#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kestrix {

// One node of the directory tree: "This PC", a mounted volume (its mount point with a trailing
// '/') or a folder (its name, exact bytes). `loaded` says whether its sub-folders have been read;
// a node that is not loaded has no children.
struct TreeNode {
    std::string text;
    bool loaded = false;
    bool expanded = false;  // open: its children show
    TreeNode* parent = nullptr;
    std::size_t row = 0;  // its place among its parent's children
    std::vector<std::unique_ptr<TreeNode>> children;

    bool isRoot() const { return parent == nullptr; }
    bool hasChildren() const { return !children.empty(); }
};

}  // namespace kestrix
