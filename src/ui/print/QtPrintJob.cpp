/*
 * Draws one print job on the session's QPrinter, or on a PdfOutput device when PrinterTarget chose
 * a file. metrics() may come at any time, and the rest in order: begin(), then drawText, drawImage
 * and newPage, then end() or abort(). The font is bound to the printer, so every measure is in
 * printer device pixels.
 */
#include "ui/print/QtPrintJob.h"

#include <QFontMetrics>
#include <QImage>

#include "ui/QtText.h"
#include "ui/print/PrinterFont.h"

namespace kestrix::ui {

QtPrintJob::QtPrintJob(PrinterTarget& target, FileSystem& fs, const FontSpec& font,
                       PrinterTarget::ChoosePdfFile choose)
    : target_(target),
      fs_(fs),
      printer_(target.printer()),
      font_(toQFont(font), &target.printer()),
      color_(fontColor(font)),
      choose_(std::move(choose)) {}

QtPrintJob::~QtPrintJob() {
    // Ends a painter left open by a job that neither ended nor aborted.
    if (painter_.isActive())
        painter_.end();
}

PageMetrics QtPrintJob::metrics() {
    // Measured on printer_ even when the job goes to a PDF file. The character width is that of
    // "X".
    const QFontMetrics x(font_, &printer_);
    return {printer_.logicalDpiX(),
            printer_.logicalDpiY(),
            printer_.width(),
            printer_.height(),
            x.height(),
            x.horizontalAdvance(QLatin1Char('X'))};
}

JobStart QtPrintJob::begin(std::string& error) {
    if (!target_.chooseOutput(choose_))
        return JobStart::Cancelled;
    // pdf_ exists only when a file was chosen, and device_ is then its device.
    if (target_.pdfFile())
        pdf_ = std::make_unique<PdfOutput>(printer_);
    device_ = pdf_ ? &pdf_->device() : static_cast<QPagedPaintDevice*>(&printer_);
    if (!painter_.begin(device_)) {
        error = "The printer " + target_.printerName().toStdString() + " did not start";
        return JobStart::Failed;
    }
    painter_.setFont(font_);
    painter_.setPen(color_);
    // Cached for drawText: with ascent 40, a text at top y=100 gets its base line at 140.
    ascent_ = QFontMetrics(font_, &printer_).ascent();
    return JobStart::Started;
}

// The model places a text by its top edge; QPainter by its base line.
void QtPrintJob::drawText(int x, int y, const std::string& text) {
    painter_.drawText(QPoint(x, y + ascent_), QString::fromStdString(text));
}

void QtPrintJob::newPage() {
    // Valid only after begin() returned Started, since device_ is null before that.
    device_->newPage();
}

bool QtPrintJob::end(std::string& error) {
    painter_.end();
    // Printer output is finished by painter_.end(). A PDF is written only here, through fs_.
    if (!pdf_)
        return true;
    return pdf_->save(fs_, toPathBytes(*target_.pdfFile()), error);
}

void QtPrintJob::abort() {
    // Only a job going to the printer is aborted on the printer.
    if (!pdf_)
        printer_.abort();
    if (painter_.isActive())
        painter_.end();
    pdf_.reset();  // nothing is written
}

void QtPrintJob::drawImage(const QRect& rect, const QImage& image) {
    painter_.drawImage(rect, image);
}

}  // namespace kestrix::ui
