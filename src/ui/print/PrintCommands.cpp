/*
 * Creates the print actions and routes each to a command. Item-list and log prints run inside the
 * host's batch guard with a fresh QtPrintJob from newJob(), which gets the printer target, the
 * file system, the printer font and choosePdfFile as its fallback output. Picture and text prints
 * need an accepted page setup first. The "Print" dialog is created on first use. The direct-print
 * hint shows the printer name held by target_ and is refreshed after setup or a new printer check.
 */
#include "ui/print/PrintCommands.h"

#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QTextDocument>

#include "core/print/LogPrint.h"
#include "core/print/PageSetup.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"
#include "ui/TopPanel.h"
#include "ui/print/PdfOutput.h"
#include "ui/print/PrintDialog.h"
#include "ui/print/PrinterFont.h"
#include "ui/print/QtPrintJob.h"

namespace kestrix::ui {

PrintCommands::PrintCommands(const WindowContext& context, TopPanel& top)
    : QObject(&context.window), context_(context), top_(top) {
    print_ = addAction(QStringLiteral("&Print..."), QStringLiteral("Print1"),
                       &PrintCommands::printWithDialogs);
    print_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    printerSetup_ = addAction(QStringLiteral("Printer &Setup"), QStringLiteral("PrintSetup1"),
                              &PrintCommands::printerSetup);
    printerFont_ = addAction(QStringLiteral("Printer &Font"), QStringLiteral("PrintFont1"),
                             &PrintCommands::printerFont);
    printSelected_ = addAction(QStringLiteral("Print selected items"), QStringLiteral("Print2"),
                               &PrintCommands::printSelectedItems);
    printSelectedContext_ = addAction(QStringLiteral("Print selected items"),
                                      QStringLiteral("Print3"), &PrintCommands::printSelectedItems);
    printLog_ = addAction(QStringLiteral("Print log"), QStringLiteral("Printlog1"),
                          &PrintCommands::printLog);

    connect(&top_, &TopPanel::directPrintClicked, this, &PrintCommands::directPrint);
    showPrinterName();
}

PrintCommands::~PrintCommands() = default;

QAction* PrintCommands::addAction(const QString& caption, const QString& name,
                                  void (PrintCommands::*command)()) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, command);
    return action;
}

void PrintCommands::createDialogs() {
    // Made once; later calls reuse the same dialog.
    if (dialog_ != nullptr)
        return;
    dialog_ = new PrintDialog(context_.state, &context_.window);
    connect(dialog_, &PrintDialog::helpRequested, this, &PrintCommands::helpRequested);
    connect(dialog_, &PrintDialog::fontClicked, this, &PrintCommands::printerFont);
}

void PrintCommands::setRunActive(bool active) {
    // Only print_ and printLog_ are switched here.
    for (QAction* action : {print_, printLog_})
        action->setEnabled(!active);
}

void PrintCommands::showPrinterName() {
    top_.showDirectPrintHint(target_.printerName());
}

void PrintCommands::setPrinterCheck(std::function<bool()> check) {
    target_.setPrinterCheck(std::move(check));
    showPrinterName();
}

// Print1Click: the "Print" dialog, then the platform's print dialog, then every line.
void PrintCommands::printWithDialogs() {
    createDialogs();
    // The platform dialog runs only after the "Print" dialog is accepted; cancelling either prints
    // nothing.
    if (context_.dialogs.exec(*dialog_) != QDialog::Accepted || !platformPrintDialog())
        return;
    runItemPrint(true);
}

void PrintCommands::printSelectedItems() {
    runItemPrint(false);
}

void PrintCommands::directPrint() {
    runItemPrint(true);
}

void PrintCommands::runItemPrint(bool allItems) {
    context_.host.runBatch([&] {
        SessionState& state = context_.state;
        // The whole-list flag holds only during this print and is reset to false afterwards.
        state.printAllItems = allItems;
        const std::unique_ptr<QtPrintJob> job = newJob();
        kestrix::printSelectedItems(
            {state, context_.items, context_.log, context_.ui, context_.clock, windowCaption(),
             context_.criteria.scanArgument},
            *job);
        state.printAllItems = false;
    });
    // Focus returns to the scan combo after every item print.
    context_.host.focusScanComboOnScanTab();
}

void PrintCommands::printLog() {
    context_.host.runBatch([&] {
        const std::unique_ptr<QtPrintJob> job = newJob();
        printLogfile(context_.state, context_.log, context_.ui, context_.clock, windowCaption(),
                     *job);
    });
    context_.host.focusScanComboOnScanTab();
}

void PrintCommands::printPicture(const QImage& picture) {
    if (!printerSetupAccepted())
        return;
    const std::unique_ptr<QtPrintJob> job = newJob();
    // When the job cannot start, nothing is drawn and no end is sent.
    if (!startPrintJob(*job, context_.ui, context_.log))
        return;
    SessionState& state = context_.state;
    // This fills prPageW and prPageH from the job's metrics, which the size below depends on.
    setPrinterEnvironment(state, job->metrics());
    const PixelSize size =
        imagePrintSize({picture.width(), picture.height()}, {state.prPageW, state.prPageH});
    job->drawImage(QRect(0, 0, size.width, size.height), picture);
    endPrintJob(*job, context_.ui, context_.log);
}

void PrintCommands::printText(const QTextDocument& document) {
    // Cancelling the page setup, or declining an output when chooseOutput asks, stops the print.
    if (!printerSetupAccepted() || !target_.chooseOutput([this] { return choosePdfFile(); }))
        return;
    QPrinter& printer = target_.printer();
    // The printer's job title is saved and restored, so "Kestrix item print" applies to this print
    // only.
    const QString title = printer.docName();
    printer.setDocName(QStringLiteral("Kestrix item print"));
    if (const std::optional<QString>& file = target_.pdfFile()) {
        // With a PDF file chosen, the text is drawn in memory and saved through the file system,
        // not printed directly.
        PdfOutput pdf(printer);
        document.print(&pdf.device());
        std::string error;
        if (!pdf.save(context_.fs, toPathBytes(*file), error))
            reportPrintFailure(context_.ui, context_.log, error);
    } else {
        document.print(&printer);
    }
    printer.setDocName(title);
}

std::unique_ptr<QtPrintJob> PrintCommands::newJob() {
    return std::make_unique<QtPrintJob>(target_, context_.fs, context_.state.printerFont,
                                        [this] { return choosePdfFile(); });
}

// "Print to file": where a job goes when no printer is installed.
std::optional<QString> PrintCommands::choosePdfFile() {
    // The last file chosen is offered again; otherwise myDocs joined as is with "Kestrix.pdf",
    // e.g. "/docs/" gives "/docs/Kestrix.pdf".
    const QString proposed =
        !lastPdfFile_.isEmpty()
            ? lastPdfFile_
            : QFile::decodeName(QByteArray::fromStdString(context_.state.myDocs + "Kestrix.pdf"));
    QFileDialog dialog(&context_.window, QStringLiteral("Print to file"), QString(),
                       QStringLiteral("PDF files (*.pdf);;All files (*.*)"));
    dialog.setObjectName(QStringLiteral("PrintToFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets ".pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposed);
    // Cancel or no selection returns nullopt and keeps the last file unchanged.
    if (context_.dialogs.exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    lastPdfFile_ = dialog.selectedFiles().constFirst();
    return lastPdfFile_;
}

// The platform's print dialog (PrintDialog1), where a printer is installed; without one the
// PDF file asked when the job starts takes its place.
bool PrintCommands::platformPrintDialog() {
    // Without a printer there is no dialog: the job asks for a PDF file when it starts.
    if (!target_.hasPrinter())
        return true;
    QPrintDialog dialog(&target_.printer(), &context_.window);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    return context_.dialogs.exec(dialog) == QDialog::Accepted;
}

// The printer setup dialog (PrinterSetupDialog): paper, orientation and margins of the printer.
bool PrintCommands::printerSetupAccepted() {
    QPageSetupDialog dialog(&target_.printer(), &context_.window);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    return context_.dialogs.exec(dialog) == QDialog::Accepted;
}

void PrintCommands::printerSetup() {
    // The result is ignored here; the hint is refreshed either way.
    printerSetupAccepted();
    showPrinterName();
}

void PrintCommands::printerFont() {
    // The font goes into state.printerFont, which newJob passes to each later job.
    choosePrinterFont(context_.dialogs, &context_.window, context_.state.printerFont);
}

std::string PrintCommands::windowCaption() const {
    // The window title, as UTF-8, is the caption the printouts carry.
    return toUtf8String(context_.window.windowTitle());
}

}  // namespace kestrix::ui
