#include "ui/output/OutputCommands.h"

#include <QAction>
#include <QWidget>

#include "ui/DialogRunner.h"
#include "ui/QtText.h"
#include "ui/output/SaveAsDialog.h"
#include "ui/widgets/ListPages.h"

namespace kestrix::ui {

OutputCommands::OutputCommands(const WindowContext& context, ListPages& lists, ScanDriver& driver)
    : QObject(&context.window),
      context_(context),
      lists_(lists),
      driver_(driver),
      output_(context.state, context.log, context.fs, context.ui, context.clock) {
    scanToFile_ = new QAction(QStringLiteral("Scan to File"), this);
    scanToFile_->setObjectName(QStringLiteral("ScantoFile1"));
    connect(scanToFile_, &QAction::triggered, this, &OutputCommands::scanToFile);
    save_ = new QAction(QStringLiteral("&Save"), this);
    save_->setObjectName(QStringLiteral("Savescanresults1"));
    save_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    connect(save_, &QAction::triggered, this, &OutputCommands::saveItemList);

    driver_.setOutputFile(
        &output_, [this] { return chooseOutputFile(); }, windowCaption());
}

void OutputCommands::createDialogs() {
    if (saveAsDialog_ == nullptr)
        saveAsDialog_ = new SaveAsDialog(context_.state, context_.dialogs, &context_.window);
}

void OutputCommands::setRunActive(bool active) {
    scanToFile_->setEnabled(!active);
}

void OutputCommands::saveItemList() {
    // A scan to a file holds the output file until it ends; a batch changes the list.
    if (context_.host.runActive())
        return;
    kestrix::saveItemList(
        output_, [this] { return chooseOutputFile(); }, windowCaption(), context_.items,
        context_.criteria.scanArgument, context_.state, context_.log, context_.ui);
    context_.host.focusScanComboOnScanTab();
}

// ScantoFile1Click: the hits of one scan go to the chosen file while the log tab shows.
void OutputCommands::scanToFile() {
    context_.host.runScan(true, [this] {
        lists_.showLog();
        driver_.scanToFileCommand();
    });
}

bool OutputCommands::chooseOutputFile() {
    return context_.dialogs.exec(*saveAsDialog_) == QDialog::Accepted;
}

// The file's header names the program as the window's caption does.
std::string OutputCommands::windowCaption() const {
    return toUtf8String(context_.window.windowTitle());
}

}  // namespace kestrix::ui
