// Closing the main window (FormCloseQuery, FormClose): a running scan is stopped first, then the
// shut-down saves what is kept between runs.
#include <QApplication>
#include <QCloseEvent>
#include <QSocketNotifier>
#include <QTimer>

#include "core/config/Shutdown.h"
#include "core/log/LogFile.h"
#include "platform/TerminationSignals.h"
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

void MainWindow::closeOnTerminationSignals() {
    const int fd = watchTerminationSignals();
    if (fd < 0)
        return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, fd] {
        const int signal = takeTerminationSignal(fd);
        if (signal == 0 || closeRequested_)
            return;
        log_.addLog("Signal_received=" + terminationSignalName(signal));
        closeRequested_ = true;
        state_.cancelStopEsc = true;
        // A question or dialog open at the time is answered as Esc answers it; the window closes
        // once their loops have ended (or after the scan, when one runs).
        for (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr;
             modal = QApplication::activeModalWidget()) {
            if (!modal->close())
                break;
        }
        QTimer::singleShot(0, this, &QWidget::close);
    });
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
