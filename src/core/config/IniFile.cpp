/*
 * Reads settings files into an IniDocument and writes them back. decodeSettingsText picks the
 * encoding from a byte-order mark; without one it uses the utf8 flag and a UTF-8 validity test,
 * and otherwise hands the bytes to the platform's locale decoder. UTF-16 text is converted by
 * utf16ToUtf8 and appendUtf8. loadIniFile tells a missing file from an unreadable one before
 * parsing, and saveIniFile writes the whole text through one open-write-commit sequence.
 */
#include "core/config/IniFile.h"

#include "core/base/Text.h"

namespace kestrix {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";

// Encodes one code point in 1 to 4 bytes according to its range. Example: U+00E9 gives 0xC0|3 =
// 0xC3, then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A lone surrogate becomes U+FFFD; an odd last byte is dropped.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        // Two bytes form each unit, in the order bigEndian selects: little-endian bytes 0x41 0x00
        // give U+0041.
        return bigEndian ? char32_t((a << 8) | b) : char32_t((b << 8) | a);
    };
    // i + 1 < size stops before an odd last byte, so that byte is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // A high surrogate joins a following low one, and i + 3 < size makes sure that second unit
        // is whole. Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // Anything still in the surrogate range here is unpaired, either a high unit without its
        // low partner or a stray low unit.
        if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::string decodeSettingsText(std::string_view bytes, bool utf8, const TextDecoder& fromLocale) {
    // The marks are tested before the utf8 flag, so a marked file decodes the same whichever way
    // the flag is set, and its mark never reaches the parser.
    if (startsWith(bytes, Utf8Bom))
        return std::string(bytes.substr(Utf8Bom.size()));
    if (startsWith(bytes, Utf16LeBom))
        return utf16ToUtf8(bytes.substr(2), false);
    if (startsWith(bytes, Utf16BeBom))
        return utf16ToUtf8(bytes.substr(2), true);
    // UTF8 is on when the file is first read at start-up, whatever the file holds: bytes that
    // are no UTF-8 were written in the locale's character set.
    if (!fromLocale || (utf8 && isValidUtf8(bytes)))
        return std::string(bytes);
    return fromLocale(bytes);
}

IniLoad loadIniFile(FileSystem& fs, const std::string& path, bool utf8,
                    const TextDecoder& fromLocale, IniDocument& document) {
    // exists is asked first, so that a missing file (Missing) is told apart from one that exists
    // but cannot be read (Unreadable).
    if (!fs.exists(path))
        return IniLoad::Missing;
    std::string bytes;
    if (!fs.readWholeFile(path, bytes))
        return IniLoad::Unreadable;
    // The document is replaced only after a successful read; on Missing or Unreadable it keeps
    // what it held.
    document = IniDocument(decodeSettingsText(bytes, utf8, fromLocale));
    return IniLoad::Loaded;
}

bool saveIniFile(FileSystem& fs, const std::string& path, const IniDocument& document, bool utf8) {
    std::string error;
    auto file = fs.openForWriting(path, WriteMode::Replace,
                                  utf8 ? TextEncoding::Utf8 : TextEncoding::Locale, error);
    if (!file)
        return false;
    // A write that fails makes the commit fail, and the old file stays as it was.
    if (utf8)
        file->write(Utf8Bom);
    file->write(document.text());
    return file->commit();
}

}  // namespace kestrix
