#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <string>

#include "core/base/FileSystem.h"

class QPrinter;

namespace kestrix::ui {

// A printout bound for a PDF file: drawn in memory on the printer's page layout and resolution,
// then written through the file system's whole-file writer, so that a failed write (a full disk,
// a read-only folder) leaves an older file whole and a FIFO or a folder at the name is refused
// rather than waited on.
class PdfOutput {
public:
    explicit PdfOutput(const QPrinter& layout);
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;

    QPagedPaintDevice& device() { return writer_; }
    // Writes what was drawn (the painter done with it) to `path`; false with "Cannot write: ",
    // the path and the reason in `error`.
    bool save(FileSystem& fs, const std::string& path, std::string& error);

private:
    QByteArray bytes_;
    QBuffer buffer_{&bytes_};
    QPdfWriter writer_{&buffer_};
};

}  // namespace kestrix::ui
