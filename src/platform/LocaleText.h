#pragma once

#include <string>
#include <string_view>

namespace kestrix {

// Text in the locale's character set as UTF-8. Bytes that are not valid in that character set
// stay as they are; under a UTF-8 or ASCII locale the text is returned unchanged.
std::string fromLocaleEncoding(std::string_view bytes);

}  // namespace kestrix
