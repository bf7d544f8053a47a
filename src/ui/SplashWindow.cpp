/*
 * Shows the program's picture as a splash screen at a fixed size, and can paint it at once before
 * start-up continues.
 */
#include "ui/SplashWindow.h"

#include <QCoreApplication>

#include "ui/ProgramPicture.h"

namespace kestrix::ui {

SplashWindow::SplashWindow(const QString& version, const QString& copyright)
    : QSplashScreen(programPicture(version, copyright)) {
    setObjectName(QStringLiteral("TSplash"));
    setFixedSize(319, 116);
}

void SplashWindow::showNow() {
    show();
    repaint();
    QCoreApplication::processEvents();
}

}  // namespace kestrix::ui
