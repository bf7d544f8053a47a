#pragma once

#include <QFont>
#include <QPainter>

#include <memory>

#include "core/base/FileSystem.h"
#include "core/config/SessionState.h"
#include "core/print/PrintJob.h"
#include "ui/print/PdfOutput.h"
#include "ui/print/PrinterTarget.h"

class QImage;
class QRect;

namespace kestrix::ui {

// Draws the page model's commands with QPainter on the session's printer, or on a PDF file
// written through `fs` when it ends, in the printer font measured on the printer itself.
class QtPrintJob : public PrintJob {
public:
    QtPrintJob(PrinterTarget& target, FileSystem& fs, const FontSpec& font,
               PrinterTarget::ChoosePdfFile choose);
    ~QtPrintJob() override;
    QtPrintJob(const QtPrintJob&) = delete;
    QtPrintJob& operator=(const QtPrintJob&) = delete;

    PageMetrics metrics() override;
    JobStart begin(std::string& error) override;
    void drawText(int x, int y, const std::string& text) override;
    void newPage() override;
    bool end(std::string& error) override;
    void abort() override;

    // A picture stretched into `rect` (device pixels).
    void drawImage(const QRect& rect, const QImage& image);

private:
    PrinterTarget& target_;
    FileSystem& fs_;
    QPrinter& printer_;
    std::unique_ptr<PdfOutput> pdf_;  // while the job goes to a PDF file
    QPagedPaintDevice* device_ = nullptr;
    QFont font_;
    QColor color_;
    PrinterTarget::ChoosePdfFile choose_;
    QPainter painter_;
    int ascent_ = 0;
};

}  // namespace kestrix::ui
