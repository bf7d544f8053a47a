#pragma once

#include <string>
#include <string_view>

#include "core/base/Text.h"

namespace kestrix {

// Text in the locale's character set as UTF-8. Bytes that are not valid in that character set
// stay as they are; under a UTF-8 or ASCII locale the text is returned unchanged.
std::string fromLocaleEncoding(std::string_view bytes);

// UTF-8 text in the locale's character set; characters it cannot hold become '?'.
std::string toLocaleEncoding(std::string_view utf8);

// The thousands separator and decimal mark of the locale's numbers (LC_NUMERIC), as UTF-8.
// Where the locale has none (C, POSIX) the defaults of NumberSeparators stand.
NumberSeparators localeNumberSeparators();

}  // namespace kestrix
