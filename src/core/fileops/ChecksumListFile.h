#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Digest.h"
#include "core/base/FileSystem.h"
#include "core/fileops/ChecksumRun.h"

namespace kestrix {

// The saved form of the checksum list: one "CHECKSUM=PATH" line per pair, ended by CR LF. A
// checksum never holds "=", so the first "=" of a line ends it and a path may hold "=" as it
// is. A path with a line feed or a carriage return cannot stand on one line: such a line starts
// with a backslash and its path has "\\" for a backslash, "\n" for a line feed and "\r" for a
// carriage return (the escape md5sum uses); an ordinary path is never escaped.
std::string checksumListLine(const ChecksumPair& pair);
// Whether a path needs the escaped form, and the path in it.
bool needsEscape(std::string_view path);
std::string escapedPath(std::string_view path);
std::string checksumListText(const std::vector<ChecksumPair>& pairs);

// Writes the list whole (a new file, then put in place); false with the reason in `error`. The
// paths are written as the bytes they are, so that the list names the very files it was made
// of, whatever the locale.
bool saveChecksumList(FileSystem& fs, const std::string& fileName,
                      const std::vector<ChecksumPair>& pairs, WriteMode mode, std::string& error);

// One line of a list read back for checking.
struct ListedChecksum {
    DigestKind kind;
    std::string expected;  // the hexadecimal digits as the list gives them
    std::string path;      // as the list names it: relative names are the caller's to place
};

struct ReadChecksumList {
    std::vector<ListedChecksum> entries;
    std::size_t badLines = 0;  // lines of none of the known forms (a failure text among them)
};

// Reads the lines of a checksum list in any of the forms Linux users have: this program's
// ("HEX=PATH", escaped with a leading backslash), md5sum's and sha256sum's ("HEX  NAME",
// "HEX *NAME", escaped with a leading backslash) and the BSD tags ("MD5 (NAME) = HEX", also
// SHA256 and CRC32). The algorithm comes from the tag or from the number of digits. Lines end
// in LF or CR LF; empty lines are passed over.
ReadChecksumList readChecksumList(std::string_view text);

}  // namespace kestrix
