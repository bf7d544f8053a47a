#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/config/SessionState.h"
#include "core/print/PrintJob.h"

namespace kestrix {

inline constexpr int PrintMarginH = 40;  // printer pixels above and below the printable height
inline constexpr int PrintMarginW = 20;  // printer pixels left and right of the printable width

// SetPrinterEnvironment: the margins, the "X" metrics and the printable page in `state`
// (prMarginH/W, prFontH/W, prPageH/W, prLines). A font that measures 0 counts as 1 pixel, so a
// broken printer cannot make a division by zero.
void setPrinterEnvironment(SessionState& state, const PageMetrics& metrics);

// A text longer than `count` characters cut to `count`, its last three replaced by "...".
// Characters are UTF-8 sequences (a stray byte counts as one).
std::string shortenedText(std::string_view text, std::size_t count);

// Whole characters of width `fontWidth` between two positions (none when they are reversed).
std::size_t charactersBetween(int from, int to, int fontWidth);

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The printed size of a picture: the whole page width when it is wider (in proportion) than
// the printable page, else the whole page height, keeping its proportions.
PixelSize imagePrintSize(PixelSize picture, PixelSize page);

}  // namespace kestrix
