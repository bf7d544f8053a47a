// The main window as the user interface the core talks through.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>

#include "ui/CriteriaPanel.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/QtText.h"

namespace kestrix::ui {

Answer MainWindow::ask(MessageKind kind, const std::string& text, Buttons buttons) {
    return messageBox(kind, text, buttons);
}

void MainWindow::showMessage(MessageKind kind, const std::string& text) {
    messageBox(kind, text, Buttons::Ok);
}

void MainWindow::setNextAnswers(std::deque<Answer> answers) {
    scripted_ = true;
    nextAnswers_ = std::move(answers);
}

Answer MainWindow::messageBox(MessageKind kind, const std::string& text, Buttons buttons) {
    showStatus();
    const QString shown = toQString(text);
    if (scripted_) {
        answeredMessages_.append(shown);
        if (nextAnswers_.empty())
            return closedAnswer(buttons);
        const Answer answer = nextAnswers_.front();
        nextAnswers_.pop_front();
        return answer;
    }
    // A window that is closing asks nothing more.
    if (closeRequested_)
        return closedAnswer(buttons);
    return showMessageBox(this, kind, shown, buttons);
}

// The status text keeps its exact bytes: the core logs what the status bar shows.
void MainWindow::setStatus(const std::string& text) {
    status_ = text;
    // A busy run may change the status for every directory, and painting each text costs more
    // than the walk: then the bar follows when events run, at most every 50 ms.
    if (!busy_)
        showStatus();
}

void MainWindow::showStatus() {
    statusLabel_->setText(toShownLine(status_));
    statusShown_.start();
}

void MainWindow::setProgress(long long done, long long total) {
    if (total <= 0) {
        progressBar_->hide();
        return;
    }
    // QProgressBar counts in int; large runs are shown in thousandths.
    progressBar_->setRange(0, 1000);
    progressBar_->setValue(static_cast<int>(done * 1000 / total));
    progressBar_->show();
}

void MainWindow::setBusy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
        showStatus();
    }
}

void MainWindow::processEvents() {
    // A command may have put its own argument into the criteria (Dir *.*, a custom scan
    // string); the scan combo shows it while the scan runs, as the argument in use.
    criteriaPanel_->showScanArgument(criteria_.scanArgument);
    if (statusShown_.hasExpired(50))
        showStatus();
    QCoreApplication::processEvents();
}

}  // namespace kestrix::ui
