#pragma once

#include <QAbstractItemModel>

#include "core/nav/DirectoryTree.h"

namespace kestrix::ui {

// The directory tree as a Qt model: one row per node, "This PC" the only top-level row. It owns
// no data: it reads the core tree and is told of every change just before and after it happens
// (the tree view binding forwards the tree's notifications), so the view keeps its expanded
// nodes and selection through them. A node the tree has not read has no children, so it shows
// no expand button: the core reads one level ahead of every open node.
class DirectoryTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit DirectoryTreeModel(const DirectoryTree& tree, QObject* parent = nullptr);

    QModelIndex indexOf(const TreeNode& node) const;
    static TreeNode* nodeOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The tree's notifications, as begin/end pairs.
    void beginRebuild() { beginResetModel(); }
    void endRebuild() { endResetModel(); }
    void beginAdd(const TreeNode& parent, std::size_t count);
    void endAdd() { endInsertRows(); }
    void beginRemove(const TreeNode& parent);
    void endRemove() { endRemoveRows(); }

private:
    const DirectoryTree& tree_;
};

}  // namespace kestrix::ui
