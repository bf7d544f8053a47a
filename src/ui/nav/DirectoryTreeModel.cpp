/*
 * Maps the core directory tree onto Qt indexes by storing a TreeNode pointer in each index, with
 * the row taken from node.row. index walks down through a parent's children and parent walks up
 * through node->parent, so the model keeps no state beyond its reference to the tree. The begin
 * functions compute insertion and removal ranges from the parent's child list as it is before the
 * change, and the matching end functions close them.
 */
#include "ui/nav/DirectoryTreeModel.h"

#include "core/base/Text.h"

namespace kestrix::ui {

DirectoryTreeModel::DirectoryTreeModel(const DirectoryTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {}

TreeNode* DirectoryTreeModel::nodeOf(const QModelIndex& index) {
    // An invalid index is the invisible root, so it maps to nullptr; the functions below treat
    // nullptr as the level above This PC.
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex DirectoryTreeModel::indexOf(const TreeNode& node) const {
    // createIndex takes a non-const pointer, hence the const_cast; this model only reads through
    // it.
    return createIndex(static_cast<int>(node.row), 0, const_cast<TreeNode*>(&node));
}

QModelIndex DirectoryTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    const TreeNode* above = nodeOf(parent);
    if (above == nullptr)
        return row == 0 && tree_.root() != nullptr ? indexOf(*tree_.root()) : QModelIndex();
    if (static_cast<std::size_t>(row) >= above->children.size())
        return {};
    return indexOf(*above->children[static_cast<std::size_t>(row)]);
}

QModelIndex DirectoryTreeModel::parent(const QModelIndex& child) const {
    const TreeNode* node = nodeOf(child);
    // The root has no parent node, so its parent is the invisible root.
    if (node == nullptr || node->parent == nullptr)
        return {};
    return indexOf(*node->parent);
}

int DirectoryTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const TreeNode* node = nodeOf(parent);
    if (node == nullptr)
        return tree_.root() != nullptr ? 1 : 0;
    return static_cast<int>(node->children.size());
}

int DirectoryTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool DirectoryTreeModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant DirectoryTreeModel::data(const QModelIndex& index, int role) const {
    const TreeNode* node = nodeOf(index);
    if (node == nullptr || role != Qt::DisplayRole)
        return {};
    return QString::fromStdString(displayLine(node->text));
}

void DirectoryTreeModel::beginAdd(const TreeNode& parent, std::size_t count) {
    // New rows go after the existing children. For example, a parent with 3 children and a count
    // of 2 gets rows 3 to 4.
    const int first = static_cast<int>(parent.children.size());
    beginInsertRows(indexOf(parent), first, first + static_cast<int>(count) - 1);
}

void DirectoryTreeModel::beginRemove(const TreeNode& parent) {
    // All of the parent's children go at once: with 3 children the range is rows 0 to 2.
    beginRemoveRows(indexOf(parent), 0, static_cast<int>(parent.children.size()) - 1);
}

}  // namespace kestrix::ui
