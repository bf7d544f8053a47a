// The scan commands of the main window: the Scan, Dir *.* and Stop buttons, Enter in the scan
// combo, the custom scan strings, the keys F3, F4 and Esc, and what the window does after a scan;
// and the one guard that scans and batch runs share.
#include <QAction>
#include <QComboBox>
#include <QListView>
#include <exception>

#include "ui/CriteriaPanel.h"
#include "ui/MainWindow.h"
#include "ui/ScanButtons.h"
#include "ui/commands/CommandTable.h"
#include "ui/config/ConfigCommands.h"
#include "ui/config/PreferencesCommands.h"
#include "ui/fileops/ChecksumCommands.h"
#include "ui/fileops/CopyMoveCommands.h"
#include "ui/fileops/FileOpsCommands.h"
#include "ui/fileops/SplitJoinCommands.h"
#include "ui/lists/ListCommands.h"
#include "ui/models/ItemListModel.h"
#include "ui/output/OutputCommands.h"
#include "ui/print/PrintCommands.h"
#include "ui/preview/PreviewCommands.h"
#include "ui/rename/RenameCommands.h"
#include "ui/widgets/ItemListView.h"
#include "ui/widgets/ListPages.h"

namespace kestrix::ui {

bool MainWindow::runActive() const {
    return running_ || driver_.running();
}

void MainWindow::scanClick() {
    runScan(!criteria_.appendResults, [this] { driver_.scanCommand(); });
}

// Enter in the scan combo logs the argument, and the Scan button logs it once more.
void MainWindow::argumentEntered() {
    if (runActive())
        return;
    log_.addLog("Scan=" + criteria_.scanArgument);
    scanClick();
}

void MainWindow::customScan(int n) {
    runScan(!criteria_.appendResults, [this, n] { driver_.customScanCommand(n); });
}

void MainWindow::dirAllClick() {
    runScan(true, [this] { driver_.dirAllCommand(); });
}

void MainWindow::stopClick() {
    driver_.stopCommand();
    previewCommands_->stopPreview();
}

// F4 logs the argument and starts the scan without the Scan button's handler.
void MainWindow::startScanKey() {
    runScan(!criteria_.appendResults, [this] {
        log_.addLog("Scan=" + criteria_.scanArgument);
        driver_.startScan();
    });
}

// Runs one scan command. Events run during the scan, so every way of starting another scan or a
// batch is shut until this one is over.
void MainWindow::runScan(bool replacesList, const std::function<void()>& command) {
    if (runActive() || !useAddress())
        return;
    // In scan-to-file mode the hits go to the output file and the log tells how it went.
    if (state_.scanToFile)
        listPages_->showLog();
    else
        listPages_->showItems();
    if (replacesList) {
        state_.maxListWidth = listPages_->itemView()->width();
        listPages_->itemView()->setHorizontalExtent(0);
    }
    runGuarded(command);
    if (listPages_->logShowing())
        listPages_->logView()->scrollToBottom();
    afterScan();
    if (closeRequested_)
        close();
}

void MainWindow::runBatch(const std::function<void()>& command) {
    if (runActive())
        return;
    runGuarded(command);
    if (closeRequested_)
        close();
}

// Events run during a scan or a batch (Stop and Esc reach it that way), so every way of starting
// a run is shut while `command` runs; Stop stays open.
void MainWindow::runGuarded(const std::function<void()>& command) {
    // Every scan and batch stops the preview first.
    previewCommands_->stopPreview();
    setRunActive(true);
    try {
        command();
    } catch (const std::exception& e) {
        showMessage(MessageKind::Error, e.what());
    }
    setRunActive(false);
}

void MainWindow::setRunActive(bool active) {
    running_ = active;
    scanButtons_->setScanRunning(active);
    scanAction_->setEnabled(!active);
    outputCommands_->setRunActive(active);
    configCommands_->setRunActive(active);
    renameCommands_->setRunActive(active);
    checksumCommands_->setRunActive(active);
    fileOpsCommands_->setRunActive(active);
    copyMoveCommands_->setRunActive(active);
    splitJoinCommands_->setRunActive(active);
    listCommands_->setRunActive(active);
    printCommands_->setRunActive(active);
    preferencesCommands_->setRunActive(active);
    commandTable_->setRunActive(active);
    previewCommands_->setRunActive(active);
}

void MainWindow::afterScan() {
    criteriaPanel_->showHistory(state_.scanHistory, driver_.historyIndex(), criteria_.scanArgument);
    applyListWidth();
    focusAfterScan();
}

// The widest line sets the horizontal scroll extent when the list is narrower than it.
void MainWindow::applyListWidth() {
    ItemListView* list = listPages_->itemView();
    state_.maxListWidth = std::max(state_.maxListWidth, listPages_->itemModel()->widestLineWidth());
    if (list->width() >= state_.maxListWidth)
        return;
    const int extent = state_.maxListWidth + 8;
    list->setHorizontalExtent(extent);
    if (log_.logAll()) {
        log_.addLog("DisplaySelectedItems max.width set to: " + std::to_string(extent));
    }
}

void MainWindow::focusAfterScan() {
    focusScanComboOnScanTab();
    if (listPages_->itemsShowing())
        listPages_->itemView()->setFocus();
}

// With the "Tree" tab and the criteria tab "Scan" showing, the scan combo takes the focus.
void MainWindow::focusScanComboOnScanTab() {
    if (state_.leftTab == LeftTab::Tree && criteriaPanel_->scanTabActive())
        criteriaPanel_->scanCombo()->setFocus();
}

}  // namespace kestrix::ui
