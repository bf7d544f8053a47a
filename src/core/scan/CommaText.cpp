/*
 * Turns a scan argument into a list of masks. Separators are runs of blanks (bytes 1 to 32) and
 * commas, and a NUL byte ends the text early. A mask starting with a quote is read by takeQuoted
 * up to its closing quote, so it can hold blanks and commas.
 */
#include "core/scan/CommaText.h"

namespace kestrix {

namespace {

bool isBlank(char c) {
    return c >= 1 && c <= ' ';
}

// A quoted mask: runs to the next lone quote; a doubled quote stands for one.
std::string takeQuoted(std::string_view text, std::size_t& pos) {
    std::string out;
    // An unterminated quote takes everything to the end of the text: `"a ""b"", c` gives `a "b",
    // c`.
    ++pos;  // the opening quote
    while (pos < text.size()) {
        if (text[pos] == '"') {
            if (pos + 1 < text.size() && text[pos + 1] == '"') {
                out.push_back('"');
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        out.push_back(text[pos++]);
    }
    return out;
}

}  // namespace

std::vector<std::string> splitCommaText(std::string_view text) {
    std::vector<std::string> masks;
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    // An empty field between two commas yields an empty mask, so ",," gives three: two from the
    // fields and one for the final comma.
    while (pos < text.size() && text[pos] != '\0') {
        if (text[pos] == '"') {
            masks.push_back(takeQuoted(text, pos));
        } else {
            const std::size_t start = pos;
            while (pos < text.size() && !isBlank(text[pos]) && text[pos] != ',' &&
                   text[pos] != '\0') {
                ++pos;
            }
            masks.emplace_back(text.substr(start, pos - start));
        }
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        if (pos < text.size() && text[pos] == ',') {
            // Only a comma that is the very last byte adds the trailing empty mask; with "a, " the
            // blanks after the comma are skipped, and the result is just "a".
            if (pos + 1 == text.size())
                masks.emplace_back();
            ++pos;
            while (pos < text.size() && isBlank(text[pos]))
                ++pos;
        }
    }
    return masks;
}

}  // namespace kestrix
