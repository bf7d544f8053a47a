/*
 * Turns the printer's reported metrics into the layout values kept in SessionState, and supplies
 * the helpers that fit text and pictures into that layout.
 */
#include "core/print/PageSetup.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/base/Text.h"

namespace kestrix {

void setPrinterEnvironment(SessionState& state, const PageMetrics& metrics) {
    state.prMarginH = PrintMarginH;
    state.prMarginW = PrintMarginW;
    state.prFontH = std::max(metrics.fontHeight, 1);
    state.prFontW = std::max(metrics.fontWidth, 1);
    // The printable size is the page less both margins: a 1100-pixel page with a 20-pixel font
    // gives prPageH 1020 and prLines 51.
    state.prPageH = metrics.pageHeight - 2 * PrintMarginH;
    state.prPageW = metrics.pageWidth - 2 * PrintMarginW;
    state.prLines = state.prPageH / state.prFontH;
}

std::string shortenedText(std::string_view text, std::size_t count) {
    const std::vector<std::size_t> bounds = characterBounds(text);
    // The bounds hold one more offset than there are characters.
    const std::size_t characters = bounds.size() - 1;
    if (characters <= count)
        return std::string(text);
    // With count 10 and 15 characters, 7 are kept and "..." added, giving 10; a count below 3
    // yields only that many dots.
    const std::size_t kept = count >= 3 ? count - 3 : 0;
    return std::string(text.substr(0, bounds[kept])) + std::string("...").substr(0, count - kept);
}

std::size_t charactersBetween(int from, int to, int fontWidth) {
    if (to <= from || fontWidth <= 0)
        return 0;
    return static_cast<std::size_t>((to - from) / fontWidth);
}

PixelSize imagePrintSize(PixelSize picture, PixelSize page) {
    if (picture.width <= 0 || picture.height <= 0)
        return {0, 0};
    const std::int64_t pw = picture.width, ph = picture.height;
    // Cross-multiplying in 64 bits compares the proportions without division or int overflow: a
    // 400x300 picture on an 800x1000 page compares 400000 with 240000 and prints at 800x600.
    if (pw * page.height > static_cast<std::int64_t>(page.width) * ph)
        return {page.width, static_cast<int>(ph * page.width / pw)};
    return {static_cast<int>(pw * page.height / ph), page.height};
}

}  // namespace kestrix
