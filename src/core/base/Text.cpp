/*
 * Byte-level text helpers: ASCII case folding and comparison, path splitting on PathSeparator,
 * UTF-8 validation and character bounds, display forms that replace invalid bytes and control
 * characters, number formatting with caller-given separators, and whole-number parsing. The UTF-8
 * functions all rest on utf8SequenceLength, so a byte it refuses is handled the same way
 * everywhere: as a character of its own. No function keeps state between calls.
 */
#include "core/base/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kestrix {

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = asciiUpper(c);
    return out;
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool isDecimalDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    }
    return true;
}

int compareIgnoreAsciiCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    // tie records the first difference in case alone. It decides only when no folded byte differs
    // and the lengths are equal: "abc" vs "ABD" gives -1 at 'c'/'D', while "abc" vs "ABC" gives 1
    // because 'a' (0x61) is above 'A' (0x41).
    int tie = 0;
    std::size_t i = 0;
    while (i < n) {
        // Equal bytes are equal after folding too: skip them a word at a time.
        while (i + 8 <= n && std::memcmp(a.data() + i, b.data() + i, 8) == 0)
            i += 8;
        // At most one 8-byte block is compared byte by byte before the word skip is tried again,
        // so a long equal run after a case difference is still skipped quickly.
        const std::size_t end = std::min(n, i + 8);
        for (; i < end; ++i) {
            const auto ca = static_cast<unsigned char>(a[i]);
            const auto cb = static_cast<unsigned char>(b[i]);
            if (ca == cb)
                continue;
            const auto fa = static_cast<unsigned char>(asciiUpper(char(ca)));
            const auto fb = static_cast<unsigned char>(asciiUpper(char(cb)));
            if (fa != fb)
                return fa < fb ? -1 : 1;
            if (tie == 0)
                tie = ca < cb ? -1 : 1;
        }
    }
    // A folded difference outranks length, and length outranks a case-only tie: "ab" sorts before
    // "ABC" even though 'a' is above 'A'.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return tie;
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool startsWith(std::string_view text, std::string_view head) {
    // substr clamps, so a head longer than text yields a shorter view that cannot equal it.
    return text.substr(0, head.size()) == head;
}

std::string withTrailingSeparator(std::string path) {
    if (path.empty() || path.back() != PathSeparator)
        path.push_back(PathSeparator);
    return path;
}

std::string withoutTrailingSeparators(std::string path) {
    // size > 1 keeps a lone separator as the root; "//" becomes "/".
    while (path.size() > 1 && path.back() == PathSeparator)
        path.pop_back();
    return path;
}

std::string_view directoryPart(std::string_view fullName) {
    const auto slash = fullName.rfind(PathSeparator);
    // Keeps the separator: "a/b.txt" gives "a/", and a bare name gives an empty view.
    return slash == std::string_view::npos ? std::string_view{} : fullName.substr(0, slash + 1);
}

std::string_view lastComponent(std::string_view fullName) {
    const auto slash = fullName.rfind(PathSeparator);
    return slash == std::string_view::npos ? fullName : fullName.substr(slash + 1);
}

std::string_view extensionOf(std::string_view fullName) {
    const std::string_view name = lastComponent(fullName);
    // Searching only the last component keeps a dot in a directory name from counting:
    // "dir.d/file" has no extension.
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

// Precondition: i < s.size(). Lead bytes C0, C1 and F5 to FF are refused, and the narrowed range
// for the first continuation byte after E0, ED, F0 and F4 excludes overlong forms, surrogates and
// values past U+10FFFF. A sequence cut off by the end of s also gives 0.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80)
        return 1;
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0)
            lo = 0xA0;
        if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF))
            return 0;
    }
    return len;
}

std::vector<std::size_t> characterBounds(std::string_view text) {
    std::vector<std::size_t> bounds;
    bounds.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        bounds.push_back(i);
        i += std::max<std::size_t>(1, utf8SequenceLength(text, i));
    }
    // This closing entry makes bounds[k+1] - bounds[k] the length of character k, the last one
    // included; empty text gives just {0}.
    bounds.push_back(text.size());
    return bounds;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t len = utf8SequenceLength(bytes, i);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

namespace {

// The picture of a C0 control character or DEL in the Control Pictures block.
void appendControlPicture(std::string& out, unsigned char c) {
    // Since code is at most 0x21, the third byte 0x80 + code stays a continuation byte and spells
    // U+2400 + code: LF (0x0A) gives U+240A.
    const unsigned code = c == 0x7F ? 0x21u : c;  // U+2400 + code; DEL is U+2421
    out += "\xE2\x90";
    out += static_cast<char>(0x80 + code);
}

bool isUnicodeLineBreak(std::string_view sequence) {
    return sequence == "\xC2\x85" || sequence == "\xE2\x80\xA8" || sequence == "\xE2\x80\xA9";
}

// Invalid UTF-8 as U+FFFD, byte by byte; with `controlPictures`, control characters and the
// Unicode line breaks as their pictures too.
std::string shownText(std::string_view bytes, bool controlPictures) {
    std::string out;
    out.reserve(bytes.size() + 8);
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Control bytes are tested before decoding, so with pictures on, tab and NUL never reach
        // the output as they are.
        if (controlPictures && (c < 0x20 || c == 0x7F)) {
            appendControlPicture(out, c);
            ++i;
            continue;
        }
        const std::size_t len = utf8SequenceLength(bytes, i);
        // Each byte of an invalid run gets its own U+FFFD, and decoding starts again at the next
        // byte.
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        const std::string_view sequence = bytes.substr(i, len);
        // All three Unicode line breaks share the single picture U+2424.
        out += controlPictures && isUnicodeLineBreak(sequence) ? std::string_view("\xE2\x90\xA4")
                                                               : sequence;
        i += len;
    }
    return out;
}

// "1234567" as "1,234,567".
std::string groupThousands(std::string_view digits, std::string_view separator) {
    std::string out;
    // The leading group takes the remainder: 7 digits give 1, 234, 567 and 6 digits give 123, 456.
    const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits.substr(0, first));
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out.append(separator);
        out.append(digits.substr(i, 3));
    }
    return out;
}

}  // namespace

std::string displayText(std::string_view bytes) {
    // Valid text comes back unchanged, without the byte-by-byte rebuild.
    return isValidUtf8(bytes) ? std::string(bytes) : shownText(bytes, false);
}

std::string displayLine(std::string_view bytes) {
    return shownText(bytes, true);
}

std::string withLineBreakPictures(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            // Only CR and LF are replaced; other control bytes pass through, unlike displayLine.
            appendControlPicture(out, static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

std::string withThousands(unsigned long long value, const NumberSeparators& separators) {
    return groupThousands(std::to_string(value), separators.thousands);
}

std::string formatNumber(double value, int decimals, const NumberSeparators& separators) {
    // Enough for every finite double in fixed notation.
    char buf[512];
    // Converts only the magnitude, so the sign can go in front of the grouped digits; to_chars
    // ignores the locale.
    const auto [end, error] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals);
    // On any conversion error the result is empty, never a partial number.
    if (error != std::errc())
        return {};
    const std::string_view digits(buf, static_cast<std::size_t>(end - buf));
    const auto point = digits.find('.');
    // value < 0 is false for -0.0, so it prints without a sign.
    std::string out = value < 0 ? "-" : "";
    // Without a point (e.g. decimals 0), find gives npos and substr(0, npos) takes every digit.
    out += groupThousands(digits.substr(0, point), separators.thousands);
    if (point != std::string_view::npos) {
        out += separators.decimal;
        out += digits.substr(point + 1);
    }
    return out;
}

bool isValidFileName(std::string_view text) {
    if (text.empty())
        return true;
    const auto last = static_cast<unsigned char>(text.back());
    // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so they pass this test and the
    // one below.
    if (last < 32)
        return false;
    return std::string_view("\"*/:<>?\\|").find(static_cast<char>(last)) == std::string_view::npos;
}

std::optional<std::int32_t> parseWholeNumber(std::string_view text) {
    // Only spaces are trimmed; a tab makes the text no number.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number, 10);
    // ptr != end refuses trailing text such as "12a"; a value out of range sets ec and also gives
    // nothing.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return number;
}

std::string notWholeNumberMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

}  // namespace kestrix
