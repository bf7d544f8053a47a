#pragma once

#include <QAbstractTableModel>

#include "core/rename/RenamePlan.h"

namespace kestrix::ui {

// The renames of a plan as a table: "Before" and "After", the name parts of each changed line.
// A line that gets a numbered suffix because its name clashes, and one that would fail, are
// coloured and tell why in their tooltip; a failing line shows its reason as its "After".
class RenamePlanModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setPlan(RenamePlan plan);
    const RenamePlan& plan() const { return plan_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    RenamePlan plan_;
};

// Why a planned line is marked; empty for a plain rename.
QString renameMark(const PlannedRename& change);

}  // namespace kestrix::ui
