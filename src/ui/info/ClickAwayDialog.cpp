#include "ui/info/ClickAwayDialog.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kestrix::ui {

ClickAwayDialog::ClickAwayDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

// Labels leave their clicks to the window, so a click on any text lands here too.
void ClickAwayDialog::mousePressEvent(QMouseEvent* event) {
    event->accept();
    accept();
}

void ClickAwayDialog::keyPressEvent(QKeyEvent* event) {
    event->accept();
    accept();
}

}  // namespace kestrix::ui
