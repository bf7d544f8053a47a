#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

// A wildcard mask: "*" any run, "?" one character (ignored after a "*"), "[...]" sets with
// ranges and "!" negation. ASCII letters compare without case; the whole text must match.
// An invalid mask is kept with its error, raised (as ScanError) when it is first matched.
class WildcardMask {
public:
    explicit WildcardMask(std::string_view mask);

    bool valid() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Throws ScanError when the mask is invalid.
    bool matches(std::string_view text) const;

private:
    enum class Kind : std::uint8_t { Char, AnyOne, Star, Set };
    struct Token {
        Kind kind;
        char32_t ch = 0;
        bool negated = false;
        std::uint32_t set = 0;  // index into sets_
    };

    bool matchesOne(const Token& token, char32_t c) const;

    std::vector<Token> tokens_;
    std::vector<std::bitset<256>> sets_;
    std::string error_;
};

}  // namespace kestrix
