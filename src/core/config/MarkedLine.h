#pragma once

#include <string>
#include <string_view>

#include "core/config/SessionState.h"

namespace kestrix {

// Which first characters of a line in an include or skip list file mean "disabled". Every
// reader takes '*'; the reader of start-up also takes the characters that cannot end a file
// name on the original platform ('"', '/', ':', '<', '>', '?', '\' and '|').
enum class DisabledMarkers { Star, StartUp };

// One line of an include or skip list file as its entry. The first character is the marker and
// is removed whatever it is: '+' gives a checked entry, a disabled marker a disabled (unchecked)
// one, anything else an unchecked one. A hand-made line without a marker thus loses its first
// character. A character is a whole UTF-8 sequence where the bytes form one, else one byte.
CheckedLine readMarkedLine(std::string_view line, DisabledMarkers markers);

// The line an entry is written as: "*" + text when disabled, else "+" + text when checked and
// "-" + text when not.
std::string markedLine(const CheckedLine& entry);

}  // namespace kestrix
