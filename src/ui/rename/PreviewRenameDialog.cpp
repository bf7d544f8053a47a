/*
 * Builds the modal preview: a read-only grid over RenamePlanModel, a count line, and OK and
 * Cancel. showPlan() hands the plan to the model. Each show from code, not from the window system,
 * recomputes the count line and scrolls the grid to the top, so showPlan() must come before exec
 * for the count to match.
 */
#include "ui/rename/PreviewRenameDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/models/RenamePlanModel.h"

namespace kestrix::ui {

PreviewRenameDialog::PreviewRenameDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm17"));
    setWindowTitle(QStringLiteral("Preview Rename"));
    setModal(true);
    setMinimumSize(240, 160);

    model_ = new RenamePlanModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    // Rows keep a fixed height of 18 pixels, and the row numbers are hidden.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setDefaultSectionSize(282);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("Label1"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    // Cancel never becomes the default, so Enter always means OK.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    count_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(count_);
    layout->addLayout(buttons);
    // 2 × 282 + 40 = 604 pixels fit two default-width columns plus margins.
    resize(2 * 282 + 40, 360);
}

void PreviewRenameDialog::showPlan(RenamePlan plan) {
    model_->setPlan(std::move(plan));
}

QString PreviewRenameDialog::countLine() const {
    const RenamePlan& plan = model_->plan();
    // A line that would fail is shown, but it is not renamed.
    const std::size_t renamed = plan.changes.size() - plan.failures;
    QString line = QString::number(renamed) + QStringLiteral(" files will be Renamed");
    // For example: "8 files will be Renamed, 3 with a numbered suffix (name clash), 2 would fail".
    if (plan.clashes > 0)
        line += QStringLiteral(", %1 with a numbered suffix (name clash)").arg(plan.clashes);
    if (plan.failures > 0)
        line += QStringLiteral(", %1 would fail").arg(plan.failures);
    return line;
}

// FormActivate: the count line.
void PreviewRenameDialog::showEvent(QShowEvent* event) {
    // A spontaneous show, such as a restore by the window system, keeps the text and the scroll
    // position.
    if (!event->spontaneous()) {
        count_->setText(countLine());
        grid_->scrollToTop();
    }
    QDialog::showEvent(event);
}

}  // namespace kestrix::ui
