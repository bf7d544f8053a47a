#pragma once

#include <CLI/CLI.hpp>

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Text.h"

namespace kestrix::cli {

// Why an option's value was not taken; empty when it was.
using Problem = std::string;

// Adds an option whose value `take` reads as soon as the option is parsed, so that options act
// in the order they are given (a later --delimiter overrides the one --csv set). A problem ends
// parsing with "--NAME 'VALUE': problem".
CLI::Option* addValueOption(CLI::App& command, const std::string& names,
                            const std::string& valueName, const std::string& description,
                            std::function<Problem(const std::string&)> take);

// Adds a switch that takes no value ("--dirs=yes" is refused); `take` runs as soon as it is
// parsed.
CLI::Option* addSwitch(CLI::App& command, const std::string& names, const std::string& description,
                       std::function<void()> take);

// Adds the positional paths of a command (at least one, none of them empty).
CLI::Option* addPaths(CLI::App& command, const std::string& name, const std::string& description,
                      std::vector<std::string>& paths);

// A whole number of decimal digits only (no sign, no blanks) that fits `Int`.
template <typename Int>
bool parseWhole(std::string_view text, Int& value) {
    if (!isDecimalDigits(text)) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits "a,b,c" at commas; an empty text gives no items, a trailing comma an empty one.
std::vector<std::string_view> splitList(std::string_view text);

}  // namespace kestrix::cli
