#include "ui/print/QtPrintJob.h"

#include <QFontMetrics>
#include <QImage>

#include "ui/print/PrinterFont.h"

namespace kestrix::ui {

QtPrintJob::QtPrintJob(PrinterTarget& target, const FontSpec& font,
                       PrinterTarget::ChoosePdfFile choose)
    : target_(target),
      printer_(target.printer()),
      font_(toQFont(font), &target.printer()),
      color_(fontColor(font)),
      choose_(std::move(choose)) {}

QtPrintJob::~QtPrintJob() {
    if (painter_.isActive())
        painter_.end();
}

PageMetrics QtPrintJob::metrics() {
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
    if (!painter_.begin(&printer_)) {
        error = printer_.outputFormat() == QPrinter::PdfFormat
                    ? "Cannot write: " + printer_.outputFileName().toStdString()
                    : "The printer " + target_.printerName().toStdString() + " did not start";
        return JobStart::Failed;
    }
    painter_.setFont(font_);
    painter_.setPen(color_);
    ascent_ = QFontMetrics(font_, &printer_).ascent();
    return JobStart::Started;
}

// The model places a text by its top edge; QPainter by its base line.
void QtPrintJob::drawText(int x, int y, const std::string& text) {
    painter_.drawText(QPoint(x, y + ascent_), QString::fromStdString(text));
}

void QtPrintJob::newPage() {
    printer_.newPage();
}

void QtPrintJob::end() {
    painter_.end();
}

void QtPrintJob::abort() {
    printer_.abort();
    if (painter_.isActive())
        painter_.end();
}

void QtPrintJob::drawImage(const QRect& rect, const QImage& image) {
    painter_.drawImage(rect, image);
}

}  // namespace kestrix::ui
