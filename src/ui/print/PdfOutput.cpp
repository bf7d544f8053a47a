/*
 * Renders a printout into an in-memory PDF using the printer's layout, resolution, title and
 * creator. save() then hands the bytes to the file system's replacing writer.
 */
#include "ui/print/PdfOutput.h"

#include <QPrinter>

namespace kestrix::ui {

PdfOutput::PdfOutput(const QPrinter& layout) {
    // The members are built in order bytes_, buffer_, writer_, so the buffer exists before the
    // writer; it is opened here before any page is painted.
    buffer_.open(QIODevice::WriteOnly);
    writer_.setPageLayout(layout.pageLayout());
    writer_.setResolution(layout.resolution());
    writer_.setTitle(layout.docName());
    writer_.setCreator(layout.creator());
}

bool PdfOutput::save(FileSystem& fs, const std::string& path, std::string& error) {
    std::string reason;
    const std::unique_ptr<WritableFile> file =
        fs.openForWriting(path, WriteMode::Replace, TextEncoding::Utf8, reason);
    if (file != nullptr) {
        // bytes_ hold the finished PDF only after the painter drawing on device() has ended.
        const std::string_view pdf(bytes_.constData(), static_cast<std::size_t>(bytes_.size()));
        if (file->write(pdf) && file->commit())
            return true;
        // Open failures keep the reason from openForWriting; write or commit failures take it from
        // the file.
        reason = file->failure();
    }
    error = "Cannot write: " + path + ": " + reason;
    return false;
}

}  // namespace kestrix::ui
