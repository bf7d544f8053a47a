// Closing the main window (FormCloseQuery, FormClose): a running scan or batch is stopped first,
// then the shut-down saves what is kept between runs.
#include <QApplication>
#include <QCloseEvent>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/TerminationSignals.h"
#include "ui/DialogRunner.h"
#include "ui/MainWindow.h"
#include "ui/config/ConfigCommands.h"
#include "ui/preview/PreviewCommands.h"
#include "ui/widgets/TrayIcon.h"

namespace kestrix::ui {

void MainWindow::closeEvent(QCloseEvent* event) {
    if (runActive()) {
        // The run ends at its next look at the stop request; the window closes after it.
        requestClose();
        event->ignore();
        return;
    }
    // Closing is always allowed, and the shut-down runs once however often close is asked.
    previewCommands_->stopPreview();
    if (!state_.closeDown)
        configCommands_->shutDown();
    trayIcon_->hide();
    QMainWindow::closeEvent(event);
    emit closed();
}

void MainWindow::requestClose() {
    closeRequested_ = true;
    state_.cancelStopEsc = true;
    dialogs_.refuseFromNowOn();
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
        requestClose();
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

}  // namespace kestrix::ui
