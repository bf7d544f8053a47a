// The file commands of the main window: "Save item list to file" (the File menu's "&Save" and
// the toolbar button), "Scan to File", and the "Save as..." dialog both of them ask.
#include <QDir>
#include <QListView>
#include <QStandardPaths>
#include <QTabWidget>

#include "core/base/Text.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/dialogs/SaveAsDialog.h"
#include "ui/widgets/ItemListView.h"

namespace kestrix::ui {

// The output file and the log file start in the documents folder until settings name them.
void MainWindow::giveFileNamesStartValues() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    const std::string folder = withTrailingSeparator(toPathBytes(documents));
    if (state_.saveName.empty())
        state_.saveName = folder + "kestrix.scanlist.txt";
    if (state_.logName.empty())
        state_.logName = folder + "kestrix.log";
}

// SpeedButton3Click: every line of the list goes to the chosen file.
void MainWindow::saveItemListClick() {
    // A scan to a file holds the output file until it ends.
    if (scanRunning())
        return;
    saveItemList(
        output_, [this] { return chooseOutputFile(); }, toUtf8String(windowTitle()), items_,
        criteria_.scanArgument, state_, log_, *this);
    focusScanComboOnScanTab();
}

// ScantoFile1Click: the hits of one scan go to the chosen file while the log tab shows.
void MainWindow::scanToFileClick() {
    runScan(true, [this] {
        listPages_->setCurrentWidget(listBox2_);
        driver_.scanToFileCommand();
    });
}

bool MainWindow::chooseOutputFile() {
    if (dialogScript_.saveAs)
        return dialogScript_.saveAs(state_);
    if (closeRequested_)
        return false;
    return saveAsDialog_->exec() == QDialog::Accepted;
}

}  // namespace kestrix::ui
