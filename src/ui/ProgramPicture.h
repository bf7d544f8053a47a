#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kestrix::ui {

// The program's picture, drawn rather than loaded: a lens over a row of file lines, the name,
// the version and the copyright notice, 319 x 116 pixels.
QPixmap programPicture(const QString& version, const QString& copyright);

// The lens alone, for the window and the notification-area icon.
QIcon programIcon();

}  // namespace kestrix::ui
