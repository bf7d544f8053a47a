/*
 * Fills a click-away dialog with a two-column grid of labels and right-aligned values, rebuilt on
 * every setFigures call.
 */
#include "ui/info/FiguresWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>

namespace kestrix::ui {

FiguresWindow::FiguresWindow(QWidget* parent) : ClickAwayDialog(parent) {
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(24, 16, 24, 16);
    grid_->setHorizontalSpacing(4);
}

void FiguresWindow::setFigures(const QString& caption, const std::vector<Figure>& figures) {
    setWindowTitle(caption);
    // Each taken item's widget is deleted, so a reused window keeps none of its previous rows.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int row = 0;
    for (const auto& [label, value] : figures) {
        grid_->addWidget(new QLabel(label, this), row, 0);
        auto* shown = new QLabel(value, this);
        // Rows count from zero and names from one, so the third value is named Value3.
        shown->setObjectName(QStringLiteral("Value%1").arg(row + 1));
        grid_->addWidget(shown, row, 1, Qt::AlignRight);
        ++row;
    }
    adjustSize();
}

}  // namespace kestrix::ui
