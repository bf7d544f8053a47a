#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrix {

// A numbered series of folders as the "Create directory " dialog gives it: the numbers as typed,
// read only when the series is made.
struct DirectorySeries {
    std::string prefix;
    std::string count = "1";
    std::string start = "1";
    std::string step = "1";
    std::string zeroFill = "1";  // the least number of digits
    std::string suffix;
};

// Prefix, the number in decimal with leading zeros up to `zeroFill` digits (a minus sign before
// them), suffix: "CD" 8 2 "_x" gives "CD08_x"; a longer number keeps all its digits.
std::string seriesDirectoryName(const DirectorySeries& series, std::int64_t number,
                                std::int32_t zeroFill);

}  // namespace kestrix
