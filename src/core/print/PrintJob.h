#pragma once

#include <string>

namespace kestrix {

// What the printer reports, in its device pixels: resolution, page size, and the text height and
// width of the letter "X" in the printer font (every printed position is a multiple of these).
struct PageMetrics {
    int xppi = 0, yppi = 0;
    int pageWidth = 0, pageHeight = 0;
    int fontHeight = 0, fontWidth = 0;
};

enum class JobStart { Started, Cancelled, Failed };

// One print job on the printer (or on whatever stands in for it): the page model's draw commands
// go here. Text runs are drawn in the printer font with their top-left corner at (x, y).
class PrintJob {
public:
    virtual ~PrintJob() = default;

    // The metrics as they are now; may be asked before the job starts.
    virtual PageMetrics metrics() = 0;
    // Starts the job. Cancelled: the user declined where the job asks something (a PDF file
    // name); Failed: the printer refused, with its reason in `error`.
    virtual JobStart begin(std::string& error) = 0;
    virtual void drawText(int x, int y, const std::string& text) = 0;
    virtual void newPage() = 0;
    // Finishes the job; false when the printout could not be put where it goes (a PDF file that
    // could not be written), with the reason in `error`.
    virtual bool end(std::string& error) = 0;
    // Throws the job away (Stop during a report).
    virtual void abort() = 0;
};

}  // namespace kestrix
