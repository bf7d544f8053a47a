/*
 * Presents the activity log's lines to a Qt view and hears of changes through the log's onChange
 * callback, which the constructor sets and the destructor clears. rows_ is the count the view has
 * been told of, and data reads only below it.
 */
#include "ui/models/ActivityLogModel.h"

#include "ui/QtText.h"

namespace kestrix::ui {

ActivityLogModel::ActivityLogModel(ActivityLog& log, QObject* parent)
    : QAbstractListModel(parent), log_(log), rows_(static_cast<int>(log.lines().size())) {
    log_.onChange = [this](long long index) { logChanged(index); };
}

ActivityLogModel::~ActivityLogModel() {
    // Cleared so the log no longer calls into a destroyed model.
    log_.onChange = nullptr;
}

int ActivityLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant ActivityLogModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_)
        return {};
    return toShownLine(log_.lines()[static_cast<std::size_t>(index.row())]);
}

void ActivityLogModel::logChanged(long long index) {
    const int count = static_cast<int>(log_.lines().size());
    // A negative index, or fewer lines than the view knows, is handled by a full reset.
    if (index < 0 || count < rows_) {
        beginResetModel();
        rows_ = count;
        endResetModel();
        return;
    }
    if (count == rows_)
        return;
    // The log tells after appending; the rows are announced from what the view knows so far.
    beginInsertRows(QModelIndex(), rows_, count - 1);
    rows_ = count;
    endInsertRows();
}

}  // namespace kestrix::ui
