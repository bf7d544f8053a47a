/*
 * Parses INI text into sections, each holding its lines both raw and split into key and value, so
 * that text() can write every untouched line back unchanged. The constructor splits the text at CR
 * LF, LF or CR and opens a new section at each header line; lines before the first header go to
 * the unnamed section at index 0, which lookups by name skip. Reads find the first matching
 * section, then the first matching key, and typed reads pass the raw value through
 * parseIniInteger. Writes either rebuild a key line in place or insert a new one ahead of the
 * section's trailing blank lines, appending the section itself when it is missing.
 */
#include "core/config/IniDocument.h"

#include <charconv>
#include <utility>

#include "core/base/Text.h"

namespace kestrix {

namespace {

// Strips only spaces and TABs, not CR or LF, because lines arrive here already split at their
// breaks.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The section name when the line is a header.
std::optional<std::string_view> headerName(std::string_view line) {
    // Blanks may stand before '['. Example: "  [ Main ] ; note" gives "Main": the text between '['
    // and the first ']', trimmed, with anything after ']' ignored.
    const std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty() || trimmed.front() != '[')
        return std::nullopt;
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    // "[]" still counts as a header, with an empty name.
    return trimBlanks(trimmed.substr(1, close - 1));
}

bool isBlank(std::string_view line) {
    return trimBlanks(line).empty();
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
    // Section 0 is the unnamed one for lines ahead of any header; it exists from the start, so
    // sections_.back() below is valid from the first line on.
    sections_.emplace_back();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        // A CR directly followed by LF ends one line, not two. A break at the very end of the text
        // yields no empty last line, because the loop stops at text.size().
        pos = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++pos;

        if (const auto name = headerName(raw)) {
            // The header line is stored as the new section's first line so that text() writes it
            // back exactly; a header is never a key line, even if it holds '='.
            sections_.push_back(Section{std::string(*name), {Line{std::string(raw), {}, {}}}});
            continue;
        }
        Line line{std::string(raw), {}, {}};
        // Only the first '=' splits: "Path=a=b" has key "Path" and value "a=b". A line whose
        // trimmed name is empty or starts with ';' or '#' keeps an empty key, which keyIndex never
        // matches.
        const std::size_t eq = raw.find('=');
        const std::string_view name =
            eq == std::string_view::npos ? std::string_view() : trimBlanks(raw.substr(0, eq));
        if (!name.empty() && name.front() != ';' && name.front() != '#') {
            line.key = std::string(name);
            // The value is not trimmed: "Key = x " keeps " x " with both blanks.
            line.value = std::string(raw.substr(eq + 1));
        }
        sections_.back().lines.push_back(std::move(line));
    }
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const {
    // Starting at 1 means the unnamed leading section is never returned; of duplicate sections,
    // the first one wins.
    for (std::size_t i = 1; i < sections_.size(); ++i) {
        if (equalsIgnoreAsciiCase(sections_[i].name, name))
            return &sections_[i];
    }
    return nullptr;
}

IniDocument::Section* IniDocument::findSection(std::string_view name) {
    // Reuses the const lookup; the object is non-const here, so the section it returns may be
    // changed.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

std::ptrdiff_t IniDocument::keyIndex(const Section& section, std::string_view key) {
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
        const Line& line = section.lines[i];
        // Header, comment and blank lines have an empty key and are passed over, so the header at
        // index 0 never matches.
        if (!line.key.empty() && equalsIgnoreAsciiCase(line.key, key))
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

bool IniDocument::hasSection(std::string_view section) const {
    return findSection(section) != nullptr;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const Section* s = findSection(section);
    // A missing section and a missing key both end as -1, and so as nothing.
    const std::ptrdiff_t at = s == nullptr ? -1 : keyIndex(*s, key);
    if (at < 0)
        return std::nullopt;
    return s->lines[static_cast<std::size_t>(at)].value;
}

std::string IniDocument::readText(std::string_view section, std::string_view key,
                                  std::string_view fallback) const {
    auto v = value(section, key);
    return v ? std::move(*v) : std::string(fallback);
}

std::int32_t IniDocument::readInteger(std::string_view section, std::string_view key,
                                      std::int32_t fallback) const {
    const auto v = value(section, key);
    // A key that is present but not a number, such as "yes", falls back just as a missing key
    // does.
    const auto number = v ? parseIniInteger(*v) : std::nullopt;
    return number ? *number : fallback;
}

bool IniDocument::readBool(std::string_view section, std::string_view key, bool fallback) const {
    // The fallback enters readInteger as 1 or 0; "2" and "0x10" read as true, while "abc" gives
    // the fallback.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

bool IniDocument::write(std::string_view section, std::string_view key, std::string_view value) {
    // Checked before any lookup, so a refused value leaves the document unchanged, including a
    // section that would otherwise be added.
    if (hasLineBreak(value))
        return false;
    Section* s = findSection(section);
    if (s == nullptr) {
        // A blank line ahead of the new header keeps sections apart when the text is read by eye.
        Section& last = sections_.empty() ? sections_.emplace_back() : sections_.back();
        if (!last.lines.empty() && !isBlank(last.lines.back().raw))
            last.lines.push_back(Line{});
        const std::string header = "[" + std::string(section) + "]";
        s = &sections_.emplace_back(Section{std::string(section), {Line{header, {}, {}}}});
    }
    if (const std::ptrdiff_t found = keyIndex(*s, key); found >= 0) {
        Line& line = s->lines[static_cast<std::size_t>(found)];
        line.value = std::string(value);
        // The line is rebuilt from the stored key, keeping its spelling from the file; blanks that
        // stood around the name are dropped, while other lines stay untouched.
        line.raw = line.key + "=" + line.value;
        return true;
    }
    // At the end of the section, ahead of the blank lines that part it from the next one.
    std::size_t at = s->lines.size();
    // at > 1 keeps the insertion after the header line. Example: lines [header, "A=1", "", ""]
    // give at = 2, so the new key goes right after "A=1" and the blank lines stay ahead of the
    // next header.
    while (at > 1 && isBlank(s->lines[at - 1].raw))
        --at;
    const std::string name(key);
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at),
                    Line{name + "=" + std::string(value), name, std::string(value)});
    return true;
}

void IniDocument::writeInteger(std::string_view section, std::string_view key, long long value) {
    // The result of write is dropped: a decimal number never holds a line break.
    write(section, key, std::to_string(value));
}

void IniDocument::writeBool(std::string_view section, std::string_view key, bool value) {
    write(section, key, value ? "1" : "0");
}

bool IniDocument::removeKey(std::string_view section, std::string_view key) {
    Section* s = findSection(section);
    const std::ptrdiff_t at = s == nullptr ? -1 : keyIndex(*s, key);
    if (at < 0)
        return false;
    // Only the first matching line is removed; a duplicate of the key further down then becomes
    // the one value() finds.
    s->lines.erase(s->lines.begin() + at);
    return true;
}

std::string IniDocument::text() const {
    // Section 0 comes first, and every line, headers included, ends in CR LF whatever its ending
    // was when read.
    std::string out;
    for (const Section& section : sections_) {
        for (const Line& line : section.lines) {
            out += line.raw;
            out += "\r\n";
        }
    }
    return out;
}

std::optional<std::int32_t> parseIniInteger(std::string_view text) {
    text = trimBlanks(text);
    // Hex needs at least one digit after "0x": "0x" alone falls through to the decimal path and
    // fails there. "0x1F" gives 31, and a sign after "0x" is refused by the unsigned parse.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint32_t bits = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data() + 2, end, bits, 16);
        if (ec != std::errc() || ptr != end)
            return std::nullopt;
        return static_cast<std::int32_t>(bits);
    }
    // from_chars does not accept a leading '+', so one is dropped here; "+-5" is refused so that
    // no doubled sign gets through.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number, 10);
    // ec catches an empty text and out-of-range values such as "2147483648"; ptr != end refuses
    // trailing text such as "12abc".
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return number;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace kestrix
