#pragma once

#include <string>
#include <string_view>

namespace kestrix {

// Letter case of names under the process locale (LC_CTYPE), character by character: each
// valid UTF-8 sequence is mapped with the C library's towupper / towlower; a byte that is not
// part of one is a character of its own and keeps its value. A mapping may change a
// character's length in bytes ("ı" becomes "I").
std::string localeUpper(std::string_view text);
std::string localeLower(std::string_view text);

// Whether the texts are the same ignoring letter case (both mapped as localeUpper).
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// `text` with the first occurrence of `find` (or, with `all`, every occurrence, left to right,
// none overlapping) replaced by `replacement`, letter case ignored. An empty `find` finds
// nothing.
std::string replaceIgnoringCase(std::string_view text, std::string_view find,
                                std::string_view replacement, bool all);

}  // namespace kestrix
