#include "core/nav/DirectorySeries.h"

#include <algorithm>
#include <charconv>

namespace kestrix {

namespace {

// No folder name is longer than 255 bytes: padding beyond that makes a name that fails all the
// same, without building a string of the size of any number typed.
constexpr std::int32_t LongestFill = 256;

}  // namespace

std::optional<std::int32_t> parseWholeNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number, 10);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return number;
}

std::string notWholeNumberMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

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
