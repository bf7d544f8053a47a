#include "core/nav/DirectorySeries.h"

#include <algorithm>

namespace kestrix {

namespace {

// No folder name is longer than 255 bytes: padding beyond that makes a name that fails all the
// same, without building a string of the size of any number typed.
constexpr std::int32_t LongestFill = 256;

}  // namespace

std::string seriesDirectoryName(const DirectorySeries& series, std::int64_t number,
                                std::int32_t zeroFill) {
    const bool negative = number < 0;
    // The magnitude as unsigned, so that the most negative number has one too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    const auto width = static_cast<std::size_t>(std::clamp(zeroFill, 0, LongestFill));
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return series.prefix + (negative ? "-" : "") + digits + series.suffix;
}

}  // namespace kestrix
