/*
 * Builds the preview's button bar and the pane that holds it with the display. PreviewBar stacks
 * two rows of fixed height: the pane's own buttons on top and the player with "Skip intro" below.
 * It turns a left click on its free area into freeAreaClicked. PreviewPanel places the bar at its
 * top and the display in the rest on each resize, and reports its new height. It positions only
 * children it still parents, so a bar and display held by the view window are left alone until
 * dock() takes them back.
 */
#include "ui/preview/PreviewPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/preview/PreviewDisplay.h"
#include "ui/preview/PreviewPlayer.h"

namespace kestrix::ui {

PreviewBar::PreviewBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel7"));
    // 45 = 1 top margin + 21 top row + 1 spacing + 21 bottom row + 1 bottom margin.
    setFixedHeight(Height);
    // Two rows: the pane's own buttons on top (the show / hide button stays in sight when the
    // pane is collapsed), the player's under them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    for (QHBoxLayout* row : {top, bottom}) {
        row->setSpacing(2);
        layout->addLayout(row);
    }
    // Every button made here goes into the top row; the player row is filled by hand below.
    const auto addButton = [&](const QString& name, const QString& caption) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(caption);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(RowHeight);
        top->addWidget(button);
        return button;
    };
    // No caption: showPaneState gives it an arrow instead.
    showHide_ = addButton(QStringLiteral("SpeedButton5"), QString());
    showHide_->setToolTip(QStringLiteral("Show / hide preview"));
    print_ = addButton(QStringLiteral("SpeedButton17"), QStringLiteral("Print"));
    copy_ = addButton(QStringLiteral("SpeedButton12"), QStringLiteral("Copy"));
    float_ = addButton(QStringLiteral("SpeedButton4"), QStringLiteral("Float"));
    float_->setToolTip(QStringLiteral("Show preview in separate window"));
    find_ = addButton(QStringLiteral("SpeedButton2"), QStringLiteral("Find"));
    // The stretch keeps the buttons at the left; the space it leaves is the free area whose clicks
    // reach mouseReleaseEvent.
    top->addStretch(1);
    player_ = new PreviewPlayer(this);
    player_->setFixedHeight(RowHeight);
    bottom->addWidget(player_);
    skipIntro_ = new QCheckBox(QStringLiteral("Skip intro"), this);
    skipIntro_->setObjectName(QStringLiteral("CheckBox24"));
    bottom->addWidget(skipIntro_);
    bottom->addStretch(1);
    // The bar starts out describing a shown pane.
    showPaneState(true);
}

void PreviewBar::showPaneState(bool shown) {
    // The picture says what a click does: a shown pane collapses, a collapsed one opens.
    showHide_->setArrowType(shown ? Qt::DownArrow : Qt::UpArrow);
    // The state is also kept as a dynamic property, readable by name from the button.
    showHide_->setProperty("paneShown", shown);
}

void PreviewBar::mouseReleaseEvent(QMouseEvent* event) {
    // Clicks on the child buttons are taken by those buttons, so only the bar's own area gets
    // here; the rect check drops a press dragged out of the bar before release.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit freeAreaClicked();
    QWidget::mouseReleaseEvent(event);
}

PreviewPanel::PreviewPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel5"));
    // At 25 pixels the 45-pixel bar is clipped, but its top row (1 margin + 21) still fits.
    setMinimumHeight(CollapsedHeight);
    bar_ = new PreviewBar(this);
    display_ = new PreviewDisplay(this);
}

void PreviewPanel::dock() {
    // Reparenting hides a widget, hence the show() calls after placing.
    bar_->setParent(this);
    display_->setParent(this);
    placeChildren();
    bar_->show();
    display_->show();
}

void PreviewPanel::placeChildren() {
    // A child moved into the view window has another parent and is skipped; e.g. height 300 gives
    // the display y 45 and height 255, height 25 gives it height max(0, -20) = 0.
    if (bar_->parentWidget() == this)
        bar_->setGeometry(0, 0, width(), PreviewBar::Height);
    if (display_->parentWidget() == this)
        display_->setGeometry(0, PreviewBar::Height, width(),
                              std::max(0, height() - PreviewBar::Height));
}

void PreviewPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
    // Emitted after the children are placed, with the height already applied.
    emit heightChanged(height());
}

}  // namespace kestrix::ui
