// Minimizing to the notification area ("Minimize to system tray") and restoring from it.
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "ui/MainWindow.h"
#include "ui/widgets/TrayIcon.h"

namespace kestrix::ui {

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool wasMinimized =
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) != 0;
    if (isMinimized() && !wasMinimized) {
        minimizeToTray();
    } else if (!isMinimized() && wasMinimized && state_.sysTray) {
        trayIcon_->hide();
    }
}

bool MainWindow::systemTrayAvailable() const {
    if (systemTrayCheck_)
        return systemTrayCheck_();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

// With "Minimize to system tray" the icon stands in for the window, which leaves the taskbar by
// hiding. A desktop without a notification area keeps the ordinary minimized window.
void MainWindow::minimizeToTray() {
    if (!state_.sysTray || !systemTrayAvailable())
        return;
    trayIcon_->show();
    // Hidden while its state changes, the window would be shown again by that change.
    QTimer::singleShot(0, this, [this] {
        if (isMinimized())
            hide();
    });
}

// A click on the icon, a double click or its "Restore": the window comes back, in front.
void MainWindow::restoreFromTray() {
    showNormal();
    raise();
    activateWindow();
    trayIcon_->hide();
}

}  // namespace kestrix::ui
