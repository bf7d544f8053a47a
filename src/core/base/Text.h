#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

inline constexpr char PathSeparator = '/';
// The pseudo-directory above every mounted volume.
inline constexpr std::string_view ThisPC = "This PC";

// Upper-cases ASCII letters only; every other byte stays as it is.
std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);
// True for a non-empty text of the digits 0 to 9 only.
bool isDecimalDigits(std::string_view text);
// A whole number as typed (blanks around it allowed, a sign in front); nothing when the text is
// none or does not fit 32 bits.
std::optional<std::int32_t> parseWholeNumber(std::string_view text);
// What a number field whose text is no whole number is refused with.
std::string notWholeNumberMessage(std::string_view text);
inline char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b);
// Byte order with ASCII letters folded; ties broken by plain byte order.
int compareIgnoreAsciiCase(std::string_view a, std::string_view b);

bool endsWith(std::string_view text, std::string_view tail);
bool startsWith(std::string_view text, std::string_view head);
std::string withTrailingSeparator(std::string path);
// `path` without the separators it ends in; the root "/" stays itself.
std::string withoutTrailingSeparators(std::string path);
// Directory part with its trailing separator, and the last component.
std::string_view directoryPart(std::string_view fullName);
std::string_view lastComponent(std::string_view fullName);
// From the last '.' of the last component on, dot included; empty when there is none.
std::string_view extensionOf(std::string_view fullName);

// Text for display: invalid UTF-8 replaced by U+FFFD.
std::string displayText(std::string_view bytes);
// Text for one line on screen (a list row, the status bar): as displayText, and every control
// character shown as its picture (U+2400 + code, U+2421 for DEL, U+2424 for the line breaks
// U+0085, U+2028 and U+2029), so that a name can neither break the line nor hide its rest.
std::string displayLine(std::string_view bytes);
// CR and LF as their pictures (U+240D, U+240A), every other byte as it is: for a text that must
// stay on one line of a file.
std::string withLineBreakPictures(std::string_view text);
bool isValidUtf8(std::string_view bytes);
// Length of the valid UTF-8 sequence at `i`, or 0 when the bytes there are not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);
// Where the characters of `text` start, in bytes, followed by its size: a valid UTF-8 sequence
// is one character, and so is every byte outside one.
std::vector<std::size_t> characterBounds(std::string_view text);

// The marks put between the digits of a shown number: the locale's, or these where it has none.
struct NumberSeparators {
    std::string thousands = ",";
    std::string decimal = ".";
};

// Whole number with thousands separators ("1,234,567").
std::string withThousands(unsigned long long value, const NumberSeparators& separators);
// A number with thousands separators and `decimals` decimals ("1,234.500"). The digits are
// made without the locale, whose decimal mark would be taken for a digit group; only the
// separators put between them come from outside.
std::string formatNumber(double value, int decimals, const NumberSeparators& separators);

// True when the text is empty or its last character is neither a control character nor one of
// " * / : < > ? \ |. Only the last character is looked at: callers pass whole paths too.
bool isValidFileName(std::string_view text);

}  // namespace kestrix
