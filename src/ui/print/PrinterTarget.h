#pragma once

#include <QPrinter>
#include <QString>
#include <functional>
#include <optional>

namespace kestrix::ui {

// The printer every print goes to, kept for the session so that its setup holds from one print
// to the next. With no printer installed a job goes to a PDF file the user chooses, so a user
// without a printer still gets the printout.
class PrinterTarget {
public:
    // Asks for the PDF file a job is written to; nothing when cancelled.
    using ChoosePdfFile = std::function<std::optional<QString>()>;

    PrinterTarget();

    QPrinter& printer() { return printer_; }
    // Whether a printer is installed; `check` replaces the question to the print system (tests).
    bool hasPrinter() const;
    void setPrinterCheck(std::function<bool()> check) { printerCheck_ = std::move(check); }
    // GetPrinterName: the current printer's name, "No default printer assigned" when there is
    // none.
    QString printerName() const;
    // Settles where the next job goes: the printer as set up, or a PDF file from `choose`.
    // False when the user cancelled the choice.
    bool chooseOutput(const ChoosePdfFile& choose);
    // The PDF file the next job goes to; nothing when it goes to the printer. The printer then
    // stands in PDF form for the page layout and resolution the file is drawn on.
    const std::optional<QString>& pdfFile() const { return pdfFile_; }

private:
    QPrinter printer_{QPrinter::HighResolution};
    std::function<bool()> printerCheck_;
    std::optional<QString> pdfFile_;
};

}  // namespace kestrix::ui
