#pragma once

#include <QAbstractListModel>

#include "core/log/ActivityLog.h"

namespace kestrix::ui {

// The activity log as a Qt list model; rows appear as the log grows.
class ActivityLogModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ActivityLogModel(ActivityLog& log, QObject* parent = nullptr);
    ~ActivityLogModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void logChanged(long long index);

    ActivityLog& log_;
    int rows_ = 0;
};

}  // namespace kestrix::ui
