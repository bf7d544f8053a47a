#pragma once

#include <QStyle>
#include <QToolButton>

namespace kestrix::ui {

// A flat button whose caption is also its hint; the icon stands in for the caption on screen.
inline QToolButton* flatButton(const QString& caption, const QString& name,
                               QStyle::StandardPixmap icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

}  // namespace kestrix::ui
