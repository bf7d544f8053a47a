#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

// An INI text held whole: section header lines ("[Name]") and key lines ("Key=Value"). Section
// and key names match without regard to ASCII letter case. Every line the program does not
// change stays as it was (unknown keys, comments, blank lines, their order); a new key goes to
// the end of its section, a new section to the end of the text.
//
// Syntax: a line whose first non-blank character is '[' and that holds a ']' opens a section.
// Other lines with an '=' after a non-empty name are key lines, unless they start with ';' or
// '#'. The name is trimmed of blanks; the value is everything after the first '=', exactly (a
// TAB or a trailing blank can be the value). No quoting. Of duplicate sections or keys the
// first counts. Lines end with CR LF, LF or CR.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    bool hasSection(std::string_view section) const;
    // The raw value; nothing when the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Typed reads: a missing key, or a value that is not a number, yields `fallback`. Numbers
    // are decimal ("-12") or "0x" and hex digits, within 32 bits; blanks around them are fine.
    std::string readText(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
    std::int32_t readInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;
    // Non-zero is true.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    // Sets a key, adding it (and its section) when missing. A value holding a line break (CR or
    // LF) would end the key line and start others, so it is refused: false, nothing changes.
    bool write(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, long long value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    bool removeKey(std::string_view section, std::string_view key);

    // The whole text, every line ended by CR LF.
    std::string text() const;

private:
    struct Line {
        std::string raw;  // the line as it stands in the text
        std::string key;  // empty: not a key line
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;  // the header line first
    };

    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    // Index of the key's line in the section; -1 when missing.
    static std::ptrdiff_t keyIndex(const Section& section, std::string_view key);

    std::vector<Section> sections_;  // the first one, unnamed, holds the lines before any header
};

// "12", "-3", "0x1F": the number; anything else: nothing. Hex may fill all 32 bits
// ("0xFFFFFFFF" is -1); a decimal outside the 32-bit range is not a number.
std::optional<std::int32_t> parseIniInteger(std::string_view text);

// True when the text holds a CR or LF.
bool hasLineBreak(std::string_view text);

}  // namespace kestrix
