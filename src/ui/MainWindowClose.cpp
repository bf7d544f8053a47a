// Closing the main window (FormCloseQuery, FormClose): a running scan is stopped first, then the
// shut-down saves what is kept between runs.
#include <QCloseEvent>

#include "core/config/Shutdown.h"
#include "core/log/LogFile.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/Themes.h"
#include "ui/TopPanel.h"
#include "ui/widgets/TrayIcon.h"

namespace kestrix::ui {

void MainWindow::closeEvent(QCloseEvent* event) {
    if (scanRunning()) {
        // The scan ends at its next look at the stop request; the window closes after it.
        state_.cancelStopEsc = true;
        closeRequested_ = true;
        event->ignore();
        return;
    }
    // Closing is always allowed, and the shut-down runs once however often close is asked.
    if (!state_.closeDown)
        shutDown();
    trayIcon_->hide();
    QMainWindow::closeEvent(event);
    emit closed();
}

void MainWindow::shutDown() {
    noteWindowSettings();
    windowSettings_.themeName = toUtf8String(activeTheme());
    histories_.addressText = toPathBytes(topPanel_->address());
    histories_.addresses.clear();
    for (const QString& address : topPanel_->addresses())
        histories_.addresses.push_back(toPathBytes(address));

    ShutdownActions actions;
    // The include, skip and file lists and the preview join here when they exist.
    actions.saveLog = [this] { saveLogFile(false, {}, state_, log_, fs_, *this, clock_); };
    ConfigTargets targets = configTargets();
    ConfigContext context = configContext();
    closeDown(targets, context, actions);
}

}  // namespace kestrix::ui
