/*
 * Turns list file bytes into text and splits it into entries. decodeListText keeps the bytes
 * exactly as they are when utf8 is set and no byte-order mark is present; in every other case it
 * goes through decodeSettingsText, which deals with the marks and the locale's character set.
 */
#include "core/config/ListFileText.h"

#include "core/base/Text.h"

namespace kestrix {

namespace {

bool startsWithByteOrderMark(std::string_view bytes) {
    return startsWith(bytes, ListByteOrderMark) || startsWith(bytes, "\xFF\xFE") ||
           startsWith(bytes, "\xFE\xFF");
}

}  // namespace

std::string decodeListText(std::string_view bytes, bool utf8, const TextDecoder& fromLocale) {
    // There is no UTF-8 validity test on this path, unlike decodeSettingsText, so a file name in
    // some other encoding is kept byte for byte.
    if (utf8 && !startsWithByteOrderMark(bytes))
        return std::string(bytes);
    return decodeSettingsText(bytes, utf8, fromLocale);
}

std::vector<std::string> splitListLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        // stop > start skips empty lines, so "a\r\n\r\nb" yields just "a" and "b".
        if (stop > start)
            lines.emplace_back(text.substr(start, stop - start));
        if (end == std::string_view::npos)
            break;
        // CR LF counts as one break; a lone CR or LF counts as one break each.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace kestrix
