#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/base/Digest.h"

namespace kestrix {

// The texts of one checksum command: what it is called, how the dialog shows it and what a
// file that cannot be read gets in place of its checksum.
struct ChecksumTexts {
    DigestKind kind;
    std::string name;         // "CRC32": the column title, the status and log lines
    std::string caption;      // "CRC32 checksum"
    int columnWidth;          // of the checksum column, in pixels
    std::string failureText;  // " CRC32 failed "
};

const ChecksumTexts& checksumTexts(DigestKind kind);

// The algorithm whose checksums have `digits` hexadecimal digits (8, 32 or 64).
std::optional<DigestKind> kindOfDigits(std::size_t digits);
// The algorithm a BSD-style tag names ("CRC32", "MD5", "SHA256").
std::optional<DigestKind> kindOfTag(std::string_view tag);

}  // namespace kestrix
