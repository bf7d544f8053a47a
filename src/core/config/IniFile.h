#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/base/FileSystem.h"
#include "core/config/IniDocument.h"

namespace kestrix {

// Turns text in the locale's character set into UTF-8 (the platform provides it). An empty
// function keeps the bytes as they are, which is right wherever the locale is UTF-8.
using TextDecoder = std::function<std::string(std::string_view)>;

// The bytes of a settings file as UTF-8 text. A byte-order mark decides (UTF-8, UTF-16 LE or
// BE) and is dropped; without one the text is UTF-8 when `utf8` and the bytes are valid UTF-8,
// else in the locale's character set.
std::string decodeSettingsText(std::string_view bytes, bool utf8, const TextDecoder& fromLocale);

enum class IniLoad { Missing, Unreadable, Loaded };

IniLoad loadIniFile(FileSystem& fs, const std::string& path, bool utf8,
                    const TextDecoder& fromLocale, IniDocument& document);

// Writes the document whole: UTF-8 with a byte-order mark when `utf8`, else in the locale's
// character set. A crash or a full disk leaves either the old file or the new one, never a cut
// one; a settings file that is a link stays one.
bool saveIniFile(FileSystem& fs, const std::string& path, const IniDocument& document, bool utf8);

}  // namespace kestrix
