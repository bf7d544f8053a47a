/*
 * Tells whether a printer exists and names it, and picks the printer or a PDF file for each job on
 * the one QPrinter, which keeps its setup between jobs.
 */
#include "ui/print/PrinterTarget.h"

#include <QPrinterInfo>

namespace kestrix::ui {

PrinterTarget::PrinterTarget() {
    printer_.setDocName(QStringLiteral("Kestrix"));
}

bool PrinterTarget::hasPrinter() const {
    // A check set through setPrinterCheck() wins over asking QPrinterInfo.
    return printerCheck_ ? printerCheck_() : !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString PrinterTarget::printerName() const {
    if (hasPrinter()) {
        // A printer picked in the setup comes before the system default.
        if (!printer_.printerName().isEmpty())
            return printer_.printerName();
        if (const QString name = QPrinterInfo::defaultPrinterName(); !name.isEmpty())
            return name;
    }
    return QStringLiteral("No default printer assigned");
}

bool PrinterTarget::chooseOutput(const ChoosePdfFile& choose) {
    // Once the format is PdfFormat it stays so here, and every later job asks for a file again.
    if (hasPrinter() && printer_.outputFormat() == QPrinter::NativeFormat) {
        pdfFile_.reset();
        return true;
    }
    const std::optional<QString> file = choose();
    if (!file)
        return false;
    printer_.setOutputFormat(QPrinter::PdfFormat);
    pdfFile_ = file;
    return true;
}

}  // namespace kestrix::ui
