/*
 * Case-maps UTF-8 text one character at a time with the C library's wide-character case functions,
 * and compares and replaces text ignoring case. forEachCharacter splits text with
 * utf8SequenceLength into valid sequences and lone invalid bytes, and passes each one on with its
 * decoded code point or NoCodePoint. mapCase rebuilds text from the mapped code points.
 * foldedCharacters turns text into upper-case keys, each with its byte offset. Comparison and
 * replacement work on these key vectors, and the offsets map matches back to the original bytes,
 * so text outside a match keeps its own spelling.
 */
#include "core/base/LocaleCase.h"

#include <cstdint>
#include <cwctype>
#include <vector>

#include "core/base/Text.h"

namespace kestrix {

namespace {

// glibc's wide characters are Unicode code points whatever the locale (__STDC_ISO_10646__), so
// a decoded code point can go to towupper as it is.
static_assert(sizeof(wchar_t) >= 4, "wchar_t must hold every Unicode code point");

// Called only for sequences that utf8SequenceLength accepted, so the size always fits the lead
// byte and nothing is checked here; e.g. 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
char32_t decodeUtf8(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    switch (sequence.size()) {
        case 1:
            return byte(0);
        case 2:
            return char32_t(byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3:
            return char32_t(byte(0) & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 |
                   (byte(2) & 0x3F);
        default:
            return char32_t(byte(0) & 0x07) << 18 | char32_t(byte(1) & 0x3F) << 12 |
                   char32_t(byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

// The inverse of decodeUtf8: the code point's range picks 1 to 4 bytes, and mapCase passes only
// values up to 0x10FFFF.
void appendUtf8(std::string& out, char32_t c) {
    const auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | c >> 6);
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | c >> 12);
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | c >> 18);
        put(0x80 | (c >> 12 & 0x3F));
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

// Calls `each(character bytes, code point)` for every character of `text`; a byte that is not
// part of a valid UTF-8 sequence comes with no code point (a value past Unicode's last).
constexpr char32_t NoCodePoint = 0x110000;

template <typename Each>
void forEachCharacter(std::string_view text, Each each) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        // An invalid byte is taken alone, so the loop always advances and the rest of the text
        // still decodes.
        const std::string_view character = text.substr(i, length == 0 ? 1 : length);
        each(character, length == 0 ? NoCodePoint : decodeUtf8(character));
        i += character.size();
    }
}

template <typename Map>
std::string mapCase(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    forEachCharacter(text, [&](std::string_view character, char32_t c) {
        const wint_t mapped = c == NoCodePoint ? WEOF : map(static_cast<wint_t>(c));
        // A result of WEOF, the same code point or a value past Unicode keeps the original bytes,
        // so invalid bytes and unmapped characters come out exactly as they went in.
        if (mapped == WEOF || mapped == c || mapped > 0x10FFFF) {
            out += character;
        } else {
            appendUtf8(out, static_cast<char32_t>(mapped));
        }
    });
    return out;
}

// One character of a text compared without regard to case: its upper-case code point, or for
// a byte outside UTF-8 the byte itself, past every code point.
struct FoldedCharacter {
    std::uint32_t key;
    std::size_t offset;  // where the character starts in its text
};

std::vector<FoldedCharacter> foldedCharacters(std::string_view text) {
    std::vector<FoldedCharacter> out;
    forEachCharacter(text, [&](std::string_view character, char32_t c) {
        const auto offset = static_cast<std::size_t>(character.data() - text.data());
        // Invalid bytes get keys above every code point, offset by the byte, so two of them match
        // only when equal and never match a real character.
        const std::uint32_t key =
            c == NoCodePoint ? NoCodePoint + static_cast<unsigned char>(character[0])
                             : static_cast<std::uint32_t>(std::towupper(static_cast<wint_t>(c)));
        out.push_back({key, offset});
    });
    return out;
}

// Precondition: at + find.size() <= text.size(); both callers ensure it.
bool sameKeysAt(const std::vector<FoldedCharacter>& text, std::size_t at,
                const std::vector<FoldedCharacter>& find) {
    for (std::size_t k = 0; k < find.size(); ++k) {
        if (text[at + k].key != find[k].key)
            return false;
    }
    return true;
}

}  // namespace

std::string localeUpper(std::string_view text) {
    return mapCase(text, [](wint_t c) { return std::towupper(c); });
}

std::string localeLower(std::string_view text) {
    return mapCase(text, [](wint_t c) { return std::towlower(c); });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    const std::vector<FoldedCharacter> left = foldedCharacters(a);
    const std::vector<FoldedCharacter> right = foldedCharacters(b);
    return left.size() == right.size() && sameKeysAt(left, 0, right);
}

std::string replaceIgnoringCase(std::string_view text, std::string_view find,
                                std::string_view replacement, bool all) {
    const std::vector<FoldedCharacter> folded = foldedCharacters(text);
    const std::vector<FoldedCharacter> wanted = foldedCharacters(find);
    // An empty find would match at every position, so the text comes back unchanged.
    if (wanted.empty())
        return std::string(text);
    // Maps a character index to a byte offset; one past the last character maps to the end of the
    // text.
    const auto offsetOf = [&](std::size_t character) {
        return character < folded.size() ? folded[character].offset : text.size();
    };
    std::string out;
    std::size_t copiedUpTo = 0;  // in characters
    // i counts characters, not bytes, and jumps past each match, so matches never overlap: with
    // all, "aa" in "aaa" replaces only the first two.
    for (std::size_t i = 0; i + wanted.size() <= folded.size();) {
        if (!sameKeysAt(folded, i, wanted)) {
            ++i;
            continue;
        }
        out.append(text.substr(offsetOf(copiedUpTo), offsetOf(i) - offsetOf(copiedUpTo)));
        out.append(replacement);
        i += wanted.size();
        copiedUpTo = i;
        if (!all)
            break;
    }
    // The tail after the last match, or the whole text when nothing matched and copiedUpTo is
    // still 0.
    out.append(text.substr(offsetOf(copiedUpTo)));
    return out;
}

}  // namespace kestrix
