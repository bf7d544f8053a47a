/*
 * Adapts two vectors owned elsewhere to Qt's list-model interface without copying them. Each model
 * keeps a reference and reads it on every call. Neither model is told of single changes: whoever
 * changes a vector calls refresh, which resets the model so that views reread everything. Only
 * CheckedLinesModel can be edited, and only for its check mark.
 */
#include "ui/lists/ListModels.h"

#include <QApplication>
#include <QPalette>

#include "ui/QtText.h"

namespace kestrix::ui {

CheckedLinesModel::CheckedLinesModel(std::vector<CheckedLine>& lines, QObject* parent)
    : QAbstractListModel(parent), lines_(lines) {}

int CheckedLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant CheckedLinesModel::data(const QModelIndex& index, int role) const {
    // Guards against a view asking for a row the vector no longer has before refresh runs.
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= lines_.size())
        return {};
    const CheckedLine& line = lines_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return toShownLine(line.text);
        case Qt::CheckStateRole:
            // A checked flag stored on a disabled line is kept, but the line shows unchecked.
            return line.enabled && line.checked ? Qt::Checked : Qt::Unchecked;
        case Qt::ForegroundRole:
            if (!line.enabled)
                return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
            return {};
        default:
            return {};
    }
}

bool CheckedLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= lines_.size())
        return false;
    CheckedLine& line = lines_[static_cast<std::size_t>(index.row())];
    // Disabled lines refuse the edit, matching flags(), which leaves out ItemIsUserCheckable for
    // them.
    if (!line.enabled)
        return false;
    // Any value other than Checked, including partially checked, stores false.
    line.checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CheckedLinesModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= lines_.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (lines_[static_cast<std::size_t>(index.row())].enabled)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void CheckedLinesModel::refresh() {
    // An empty reset pair is enough: the vector has already changed, and the reset makes views
    // drop their cached rows and selection.
    beginResetModel();
    endResetModel();
}

FileListModel::FileListModel(std::vector<std::string>& paths, QObject* parent)
    : QAbstractListModel(parent), paths_(paths) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(paths_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= paths_.size())
        return {};
    return toShownLine(paths_[static_cast<std::size_t>(index.row())]);
}

void FileListModel::refresh() {
    beginResetModel();
    endResetModel();
}

}  // namespace kestrix::ui
