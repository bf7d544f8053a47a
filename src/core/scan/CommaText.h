#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

// Splits a scan argument into masks: blanks and commas separate, a quoted mask may hold both
// (a doubled quote stands for one), a trailing comma adds an empty mask.
std::vector<std::string> splitCommaText(std::string_view text);

}  // namespace kestrix
