#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/config/IniFile.h"

namespace kestrix {

// The UTF-8 byte-order mark a list file written as UTF-8 starts with (never an appended part).
inline constexpr std::string_view ListByteOrderMark = "\xEF\xBB\xBF";

// The bytes of an include, skip or file list as text. A byte-order mark decides (UTF-8, UTF-16
// LE or BE) and is dropped. Without one, the bytes stay exactly as they are when `utf8`: entries
// are file names, and a name need not be valid UTF-8. Otherwise the file was written in the
// locale's character set and is read back from it.
std::string decodeListText(std::string_view bytes, bool utf8, const TextDecoder& fromLocale);

// The lines of a list file's text. Lines end in CR LF, LF or a lone CR; an empty line means
// nothing in any list and is skipped.
std::vector<std::string> splitListLines(std::string_view text);

// Whether `text` holds a CR or an LF: such a name cannot be kept in a list file, whose lines it
// would break.
bool holdsLineBreak(std::string_view text);

}  // namespace kestrix
