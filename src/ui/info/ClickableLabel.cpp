/*
 * A label with a pointing-hand cursor that emits clicked when it is pressed.
 */
#include "ui/info/ClickableLabel.h"

#include <QMouseEvent>

namespace kestrix::ui {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    // Accepting the press keeps it from reaching a parent dialog.
    event->accept();
    emit clicked();
}

}  // namespace kestrix::ui
