/*
 * Expands a rename template into a new full path for one item and supplies the values its tokens
 * stand for: zero-filled running numbers, file checksums, random digests and today's date.
 * renameFromTemplate walks the template once, copying plain characters and sending each recognised
 * token to its generator; checksums read through the FileSystem in TemplateSources, dates come
 * from its Clock and random digests from its RandomSource. A checksum that cannot be computed
 * becomes a fixed failure text inside the name, while an unreadable date replaces the whole result
 * with TemplateError.
 */
#include "core/rename/RenameTemplate.h"

#include <chrono>
#include <stdexcept>

#include "core/base/Digest.h"
#include "core/base/Text.h"

namespace kestrix {

namespace {

constexpr std::string_view Crc32Failed = " CRC32 failed ";
constexpr std::string_view Md5Failed = "*** MD5 failed ***";

// Pads on the left only and never cuts: 7 at width 3 gives "007", 1234 at width 2 stays "1234".
std::string zeroFilled(std::int64_t number, std::size_t width) {
    std::string digits = std::to_string(number);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::size_t runLength(std::string_view text, std::size_t from, char c) {
    std::size_t end = from;
    while (end < text.size() && text[end] == c)
        ++end;
    return end - from;
}

}  // namespace

// The clock's tick count is narrowed to the engine's seed type, so two sources made within the
// same tick draw the same sequence.
ClockSeededRandom::ClockSeededRandom()
    : engine_(static_cast<std::mt19937::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count())) {}

std::int32_t ClockSeededRandom::next() {
    return numbers_(engine_);
}

std::string genCRC32(FileSystem& fs, const std::string& fileName) {
    std::string error;
    // The error text from digestFile is dropped; on failure the caller sees only the fixed
    // Crc32Failed text inside the name.
    return digestFile(fs, fileName, DigestKind::Crc32, error).value_or(std::string(Crc32Failed));
}

std::string genMD5(FileSystem& fs, const std::string& fileName) {
    std::string error;
    return digestFile(fs, fileName, DigestKind::Md5, error).value_or(std::string(Md5Failed));
}

std::string genRND(RandomSource& random, int /*rndSize*/) {
    try {
        return md5Text(std::to_string(random.next()));
    } catch (const std::runtime_error&) {  // MD5 refused by a FIPS-only OpenSSL
        return std::string(Md5Failed);
    }
}

std::string renameFromTemplate(std::string_view renAttr, std::string_view renFromFile,
                               std::string_view renTemplate, std::int64_t renStartNumber,
                               TemplateSources& sources, std::string_view contentFile) {
    // A directory has no extension, so its whole last component is the base name that "*" inserts.
    const bool directory = renAttr == ".";
    const std::string_view name = lastComponent(renFromFile);
    const std::string_view extension = directory ? std::string_view{} : extensionOf(name);
    const std::string_view baseName = name.substr(0, name.size() - extension.size());
    const std::string checkedFile(contentFile.empty() ? renFromFile : contentFile);

    // The result always starts with the directory part; an empty template yields only that, with
    // no extension added.
    std::string result(directoryPart(renFromFile));
    if (renTemplate.empty())
        return result;

    // Four blanks past the end keep every look-ahead inside the text: a token cut short by the
    // end meets them and its "$" is copied as it is. The token letters are ASCII and no other
    // character upper-cases to one of them, so the locale's upper case of a character matches
    // them exactly when the ASCII upper case of its byte does (the bytes of a multi-byte
    // character never do).
    const std::string padded = std::string(renTemplate) + "    ";
    const auto tokenAt = [&](std::size_t at, std::string_view token) {
        for (std::size_t k = 0; k < token.size(); ++k) {
            if (asciiUpper(padded[at + k]) != token[k])
                return false;
        }
        return true;
    };
    const auto appendDate = [&](char which) {
        const LocalDateTime today = sources.clock.now();
        if (!today.valid)
            return false;
        const std::string date = formatDate(today);  // "yyyy-mm-dd"
        result += which == 'Y'   ? date.substr(0, 4)
                  : which == 'M' ? date.substr(5, 2)
                                 : date.substr(8, 2);
        return true;
    };

    // The loop is bounded by the real template length while reads go through `padded`, so a
    // token's look-ahead may reach the blanks but never past them.
    for (std::size_t p = 0; p < renTemplate.size();) {
        const char c = padded[p];
        if (c == '*') {
            result += baseName;
            p += 1;
        } else if (c == '#') {
            // A run of "#" is measured in the template itself: "IMG_###" with number 5 gives
            // "IMG_005".
            const std::size_t run = runLength(renTemplate, p, '#');
            result += zeroFilled(renStartNumber, run);
            p += run;
        } else if (c == '$' && tokenAt(p + 1, "CRC")) {
            result += genCRC32(sources.fs, checkedFile);
            p += 4;
        } else if (c == '$' && tokenAt(p + 1, "MD5")) {
            result += genMD5(sources.fs, checkedFile);
            p += 4;
        } else if (c == '$' && tokenAt(p + 1, "RND")) {
            result += genRND(sources.random, 32);
            p += 4;
        } else if (c == '$' &&
                   (tokenAt(p + 1, "Y") || tokenAt(p + 1, "M") || tokenAt(p + 1, "D"))) {
            // An invalid clock reading discards everything built so far and returns TemplateError
            // as the whole result.
            if (!appendDate(asciiUpper(padded[p + 1])))
                return std::string(TemplateError);
            p += 2;
        } else {
            result += c;
            p += 1;
        }
    }
    result += extension;
    return result;
}

}  // namespace kestrix
