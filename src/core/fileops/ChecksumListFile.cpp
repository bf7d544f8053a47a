/*
 * Turns checksum pairs into the saved list text and writes it through the file system, and parses
 * list text back into entries while counting the lines it cannot place. Saving uses only the
 * HEX=PATH form, plain or escaped. Reading tries each line first as a hex-first line, then as a
 * BSD tag line, and unescapes the path only when the line began with a backslash.
 */
#include "core/fileops/ChecksumListFile.h"

#include <algorithm>
#include <cctype>

#include "core/fileops/ChecksumKind.h"

namespace kestrix {

namespace {}  // namespace

bool needsEscape(std::string_view path) {
    // Only CR and LF force the escaped form; a path holding a backslash alone is written plain,
    // and a line that does not start with a backslash is never unescaped on reading.
    return path.find_first_of("\r\n") != std::string_view::npos;
}

std::string escapedPath(std::string_view path) {
    std::string out;
    out.reserve(path.size() + 8);
    for (const char c : path) {
        // The backslash is doubled so that a reader can tell an escaped line feed from a real
        // backslash followed by n.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

namespace {

// The path of an escaped line; nothing when an escape is not one of the three.
std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last byte has nothing to escape, so the whole line fails.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            // Any other escaped byte, such as a backslash before t, fails the line rather than
            // being kept.
            default:
                return std::nullopt;
        }
    }
    return out;
}

bool isHex(std::string_view text) {
    // An empty run is no checksum.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
}

std::size_t hexRun(std::string_view text) {
    std::size_t n = 0;
    // Counts only the leading digits: for "0a1b2c3d=x" it returns 8, the length that picks CRC32.
    while (n < text.size() && std::isxdigit(static_cast<unsigned char>(text[n])) != 0)
        ++n;
    return n;
}

// "TAG (NAME) = HEX": the name runs to the last ") = ", as a name may hold one itself.
std::optional<ListedChecksum> taggedLine(std::string_view line) {
    const std::size_t open = line.find(" (");
    const std::size_t close = line.rfind(") = ");
    // The close must lie at least two bytes past the open, so the name between them has a length
    // of zero or more. rfind takes the last ") = ", so "MD5 (a) = b) = HEX" gives the name "a) =
    // b".
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + 2)
        return std::nullopt;
    const auto kind = kindOfTag(line.substr(0, open));
    const std::string_view hex = line.substr(close + 4);
    // The tag and the digit count must agree: "MD5 (x) = " followed by 64 digits fails.
    if (!kind || !isHex(hex) || kindOfDigits(hex.size()) != kind)
        return std::nullopt;
    return ListedChecksum{*kind, std::string(hex),
                          std::string(line.substr(open + 2, close - open - 2))};
}

// "HEX=PATH" (this program's) or "HEX  NAME" / "HEX *NAME" (md5sum's).
std::optional<ListedChecksum> hexFirstLine(std::string_view line) {
    // A BSD line has at most one leading digit (the C of CRC32), and a failure text has none, so
    // both fail here; a BSD line then goes to taggedLine.
    const std::size_t digits = hexRun(line);
    const auto kind = kindOfDigits(digits);
    if (!kind)
        return std::nullopt;
    const std::string_view rest = line.substr(digits);
    std::string_view name;
    // "=" is this program's separator. Two bytes, a space and then a space or "*", are the text
    // and binary marks of md5sum.
    if (rest.size() >= 1 && rest[0] == '=')
        name = rest.substr(1);
    else if (rest.size() >= 2 && rest[0] == ' ' && (rest[1] == ' ' || rest[1] == '*'))
        name = rest.substr(2);
    else
        return std::nullopt;
    // A checksum with no name is a bad line.
    if (name.empty())
        return std::nullopt;
    return ListedChecksum{*kind, std::string(line.substr(0, digits)), std::string(name)};
}

std::optional<ListedChecksum> listedLine(std::string_view line) {
    // The leading backslash only marks the escape. It is dropped before either parser sees the
    // line, and only the path is unescaped afterwards.
    const bool escapedLine = !line.empty() && line[0] == '\\';
    if (escapedLine)
        line.remove_prefix(1);
    auto entry = hexFirstLine(line);
    if (!entry)
        entry = taggedLine(line);
    if (entry && escapedLine) {
        auto path = unescaped(entry->path);
        if (!path)
            return std::nullopt;
        entry->path = std::move(*path);
    }
    return entry;
}

}  // namespace

std::string checksumListLine(const ChecksumPair& pair) {
    if (needsEscape(pair.path))
        return "\\" + pair.checksum + "=" + escapedPath(pair.path) + "\r\n";
    // A failure text is written in the checksum's place. Read back, such a line matches neither
    // form and counts as a bad line.
    return pair.checksum + "=" + pair.path + "\r\n";
}

std::string checksumListText(const std::vector<ChecksumPair>& pairs) {
    std::string text;
    for (const ChecksumPair& pair : pairs)
        text += checksumListLine(pair);
    return text;
}

bool saveChecksumList(FileSystem& fs, const std::string& fileName,
                      const std::vector<ChecksumPair>& pairs, WriteMode mode, std::string& error) {
    // When the open fails, the reason is already in error.
    const auto file = fs.openForWriting(fileName, mode, TextEncoding::Utf8, error);
    if (!file)
        return false;
    // Write comes before commit. A failure in either takes its reason from the file.
    if (file->write(checksumListText(pairs)) && file->commit())
        return true;
    error = file->failure();
    return false;
}

ReadChecksumList readChecksumList(std::string_view text) {
    ReadChecksumList list;
    while (!text.empty()) {
        // The last line may lack a line feed: end is npos, substr takes the rest and text becomes
        // empty, which ends the loop.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Only one CR is dropped, so a line of just CR becomes empty and is skipped.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (auto entry = listedLine(line))
            list.entries.push_back(std::move(*entry));
        else
            ++list.badLines;
    }
    return list;
}

}  // namespace kestrix
