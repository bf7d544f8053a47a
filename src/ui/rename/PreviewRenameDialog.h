#pragma once

#include <QDialog>

#include "core/rename/RenamePlan.h"

class QLabel;
class QTableView;

namespace kestrix::ui {

class RenamePlanModel;

// "Preview Rename" (TForm17): the grid StringGrid1 with the name of each line that the rules
// change, "Before" and "After", and how many files will be renamed. OK goes on with the rename,
// Cancel goes back to the rules. Lines that clash or would fail are marked (RenamePlanModel).
class PreviewRenameDialog : public QDialog {
    Q_OBJECT

public:
    explicit PreviewRenameDialog(QWidget* parent = nullptr);

    // The grid shows `plan` until the next one.
    void showPlan(RenamePlan plan);

    // N " files will be Renamed", then how many get a numbered suffix and how many would fail.
    QString countLine() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    RenamePlanModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* count_ = nullptr;
};

}  // namespace kestrix::ui
