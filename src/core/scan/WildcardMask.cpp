/*
 * Compiles a wildcard mask once into tokens and then matches names against them. The constructor
 * decodes the mask as UTF-8, collapses star runs and stores each bracket set as a 256-bit table of
 * upper-case members; a malformed mask stops parsing and keeps only its error text. matches walks
 * the text while remembering the last star, so that on a mismatch it can backtrack.
 */
#include "core/scan/WildcardMask.h"

#include "core/base/Text.h"
#include "core/scan/ScanError.h"

namespace kestrix {

namespace {

// Counts star groups rather than stars: "a**b*c" has two, and the 31st group fails at that star's
// position.
constexpr int MaxStarGroups = 30;
// Bytes that are not part of valid UTF-8 decode to code points of their own, above Unicode,
// so that they never equal a real character nor belong to a set.
constexpr char32_t InvalidByteBase = 0x110000;

// Decodes one character at `pos`; an invalid byte counts as one character.
char32_t decode(std::string_view s, std::size_t pos, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    // A length of 0 marks a byte that starts no valid sequence; it is consumed alone.
    length = utf8SequenceLength(s, pos);
    if (length == 0) {
        length = 1;
        return InvalidByteBase + lead;
    }
    if (length == 1)
        return lead;
    // Payload bits of a 2-, 3- or 4-byte lead: "é" (C3 A9) gives (0x03 << 6) | 0x29 = 0xE9.
    static constexpr unsigned char leadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t cp = lead & leadBits[length];
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[pos + k]) & 0x3F);
    return cp;
}

char32_t fold(char32_t c) {
    // Only ASCII letters fold, so "é" and "É" stay different characters.
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

std::string invalidMask(std::string_view mask, std::size_t position) {
    return "'" + std::string(mask) + "' is an invalid mask at (" + std::to_string(position) + ")";
}

}  // namespace

WildcardMask::WildcardMask(std::string_view mask) {
    // Characters of the mask with their 1-based positions.
    std::vector<char32_t> chars;
    for (std::size_t pos = 0, len = 0; pos < mask.size(); pos += len) {
        chars.push_back(decode(mask, pos, len));
    }
    int starGroups = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        // True when the previous token is a star, so "**" yields one token and "*?" drops the "?",
        // while "?*" keeps it.
        const bool afterStar = !tokens_.empty() && tokens_.back().kind == Kind::Star;
        if (c == '*') {
            if (afterStar)
                continue;
            if (++starGroups > MaxStarGroups) {
                error_ = invalidMask(mask, i + 1);
                return;
            }
            tokens_.push_back({Kind::Star});
        } else if (c == '?') {
            if (!afterStar)
                tokens_.push_back({Kind::AnyOne});
        } else if (c == '[') {
            const std::size_t open = i;
            Token token{Kind::Set};
            token.set = static_cast<std::uint32_t>(sets_.size());
            std::bitset<256> members;
            std::size_t j = i + 1;
            if (j < chars.size() && chars[j] == '!') {
                token.negated = true;
                ++j;
            }
            bool closed = false, any = false;
            while (j < chars.size()) {
                const char32_t m = chars[j];
                if (m == ']') {
                    closed = true;
                    break;
                }
                // A "-" as the first member, also right after "!", fails at its own position.
                if (m == '-' && !any) {
                    error_ = invalidMask(mask, j + 1);  // a range with nothing before it
                    return;
                }
                char32_t last = m;
                // "x-y" is a range unless y is "]", so "[a-]" holds "a" and a literal "-".
                if (j + 2 < chars.size() && chars[j + 1] == '-' && chars[j + 2] != ']') {
                    last = chars[j + 2];
                    j += 2;
                }
                // A range stops at 255, and letters are stored upper-case, so "[a-c]" also matches
                // "B".
                for (char32_t x = m; x <= last && x < 256; ++x) {
                    members.set(fold(x));
                }
                any = true;
                ++j;
            }
            if (!closed) {
                error_ = invalidMask(mask, open + 1);
                return;
            }
            // "[]" and "[!]" fail at the position of their "]".
            if (!any) {
                error_ = invalidMask(mask, j + 1);
                return;
            }
            sets_.push_back(members);
            tokens_.push_back(token);
            i = j;
        } else {
            Token token{Kind::Char};
            token.ch = fold(c);
            tokens_.push_back(token);
        }
    }
}

bool WildcardMask::matchesOne(const Token& token, char32_t c) const {
    switch (token.kind) {
        case Kind::AnyOne:
            return true;
        case Kind::Char:
            return token.ch == fold(c);
        case Kind::Set: {
            // Code points above 255, invalid bytes included, are never members, so a negated set
            // matches them.
            const bool member = c < 256 && sets_[token.set].test(fold(c));
            return member != token.negated;
        }
        default:
            return false;
    }
}

bool WildcardMask::matches(std::string_view text) const {
    // Every call on an invalid mask throws, not only the first one.
    if (!error_.empty())
        throw ScanError(error_);
    constexpr std::size_t None = static_cast<std::size_t>(-1);
    const std::size_t n = tokens_.size();
    std::size_t t = 0, p = 0;
    std::size_t starToken = None, starPos = 0;
    // Trace "*B" on "ab": the star records token 1 at position 0, "a" fails against B, the star
    // takes "a", then "b" folds to B and matches.
    while (p < text.size()) {
        if (t < n && tokens_[t].kind == Kind::Star) {
            starToken = ++t;
            starPos = p;
            continue;
        }
        std::size_t length;
        const char32_t c = decode(text, p, length);
        if (t < n && matchesOne(tokens_[t], c)) {
            ++t;
            p += length;
            continue;
        }
        // With no star seen, the first mismatch decides: "AB" against "ac" fails at "c".
        if (starToken == None)
            return false;
        // Let the last star take one more character and try again from there.
        decode(text, starPos, length);
        // The decode only measures the character at starPos, so the star grows by one whole UTF-8
        // sequence.
        starPos += length;
        p = starPos;
        t = starToken;
    }
    // Trailing stars match the empty rest, so "abc*" matches "abc" and "*" matches an empty name.
    while (t < n && tokens_[t].kind == Kind::Star)
        ++t;
    return t == n;
}

}  // namespace kestrix
