/*
 * Shows a rename plan as a two-column table and builds the text that explains a marked line.
 * setPlan replaces the whole plan inside a model reset. data then reads each row's PlannedRename
 * directly and picks its text, tooltip and colours from the failure text and the two clash flags.
 */
#include "ui/models/RenamePlanModel.h"

#include <QBrush>
#include <QColor>

#include "core/base/Text.h"
#include "ui/QtText.h"

namespace kestrix::ui {

namespace {

// Columns follows the last real column, so it is the column count and not a column itself.
enum Column { Before, After, Columns };

const QColor FailureColour(255, 205, 210);
const QColor ClashColour(255, 243, 176);

}  // namespace

// The checks run in order of precedence: a failure hides any clash, and a clash within the batch
// is reported before one on disk. So a line with both clash flags shows only the batch message.
QString renameMark(const PlannedRename& change) {
    if (!change.failure.empty())
        return QStringLiteral("Would fail: ") + toQString(change.failure);
    if (change.clashesInBatch)
        return QStringLiteral("An earlier line takes this name: a numbered suffix is added");
    if (change.clashesOnDisk)
        return QStringLiteral("An entry of this name exists: a numbered suffix is added");
    return {};
}

void RenamePlanModel::setPlan(RenamePlan plan) {
    // The plan is swapped between begin and end of the reset, so no view reads rows of the new
    // plan while sized by the old one.
    beginResetModel();
    plan_ = std::move(plan);
    endResetModel();
}

int RenamePlanModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows, one per planned change.
    return parent.isValid() ? 0 : static_cast<int>(plan_.changes.size());
}

int RenamePlanModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant RenamePlanModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= plan_.changes.size())
        return {};
    const PlannedRename& change = plan_.changes[static_cast<std::size_t>(index.row())];
    const bool fails = !change.failure.empty();
    const bool clashes = change.clashesInBatch || change.clashesOnDisk;
    switch (role) {
        case Qt::DisplayRole:
            if (index.column() == Before)
                return toShownLine(lastComponent(change.fromPath));
            // Every column but Before lands here, so After shows the failure reason in place of
            // the target name when the rename would fail.
            return fails ? toShownLine(change.failure) : toShownLine(lastComponent(change.toPath));
        case Qt::ToolTipRole: {
            const QString mark = renameMark(change);
            // An empty mark becomes a null QVariant, so a plain rename has no tooltip at all.
            return mark.isEmpty() ? QVariant() : QVariant(mark);
        }
        case Qt::BackgroundRole:
            // A failure's colour wins over a clash's, in the same order renameMark uses.
            if (fails)
                return QBrush(FailureColour);
            if (clashes)
                return QBrush(ClashColour);
            return {};
        case Qt::ForegroundRole:
            // Dark text on the light marks, whatever the theme's text colour.
            if (fails || clashes)
                return QBrush(Qt::black);
            return {};
        default:
            return {};
    }
}

QVariant RenamePlanModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and roles other than display keep the base class's answers; any horizontal
    // section other than Before is labelled After.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == Before ? QStringLiteral("Before") : QStringLiteral("After");
}

}  // namespace kestrix::ui
