/*
 * Runs the floating preview window: a top bar with "StayOnTop" and a size label, a 48-pixel holder
 * for the preview's button bar and a stretching client area for its display. hold() moves both
 * widgets into these areas. The checkbox switches the stay-on-top flag. Vertical wheel turns go
 * out as a signal whose receivers report through a reference whether they used them.
 */
#include "ui/preview/ViewWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kestrix::ui {

ViewWindow::ViewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint) {
    setObjectName(QStringLiteral("TForm13"));
    setWindowTitle(QStringLiteral("Kestrix - View"));
    setMinimumSize(265, 280);
    resize(400, 400);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 2, 4, 2);
    stayOnTop_ = new QCheckBox(QStringLiteral("StayOnTop"), top);
    stayOnTop_->setObjectName(QStringLiteral("CheckBox1"));
    pictureSize_ = new QLabel(top);
    pictureSize_->setObjectName(QStringLiteral("Label1"));
    pictureSize_->setAlignment(Qt::AlignCenter);
    topLayout->addWidget(stayOnTop_);
    topLayout->addWidget(pictureSize_, 1);
    connect(stayOnTop_, &QCheckBox::clicked, this, &ViewWindow::stayOnTopClicked);

    auto* barHolder = new QWidget(this);
    barHolder->setObjectName(QStringLiteral("Panel2"));
    barHolder->setFixedHeight(48);
    barArea_ = new QVBoxLayout(barHolder);
    barArea_->setContentsMargins(0, 0, 0, 0);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Panel3"));
    clientArea_ = new QVBoxLayout(client);
    clientArea_->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(barHolder);
    layout->addWidget(client, 1);
}

void ViewWindow::hold(QWidget* bar, QWidget* display) {
    // Adding to these layouts reparents the widgets into the holders, which is how PreviewPanel
    // knows to stop placing them.
    barArea_->addWidget(bar);
    clientArea_->addWidget(display);
    // Reparenting hides widgets, so they are shown again.
    bar->show();
    display->show();
}

void ViewWindow::showPictureSize(const QString& text) {
    pictureSize_->setText(text);
}

// CheckBox1Click: the window keeps above the others while checked.
void ViewWindow::stayOnTopClicked(bool on) {
    const bool shown = isVisible();
    // Changing window flags hides a visible window; it is shown again only if it was visible
    // before.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
}

void ViewWindow::wheelEvent(QWheelEvent* event) {
    // Stays false unless a receiver sets it; the event is then left unaccepted.
    bool used = false;
    if (event->angleDelta().y() != 0)
        emit wheelTurned(event->angleDelta().y() < 0, used);
    event->setAccepted(used);
}

}  // namespace kestrix::ui
