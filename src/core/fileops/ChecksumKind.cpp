/*
 * Keeps one fixed row of texts per checksum algorithm and looks an algorithm up by kind, by digit
 * count or by BSD tag name. The list reader and the checksum and verify commands take their names,
 * captions and failure texts from these rows.
 */
#include "core/fileops/ChecksumKind.h"

#include <array>

namespace kestrix {

namespace {

const std::array<ChecksumTexts, 3>& allTexts() {
    // Built once on the first call and kept for the program's life, so the references handed out
    // stay valid.
    static const std::array<ChecksumTexts, 3> texts{{
        {DigestKind::Crc32, "CRC32", "CRC32 checksum", 70, " CRC32 failed "},
        {DigestKind::Md5, "MD5", "MD5 checksum", 220, "*** MD5 failed ***"},
        {DigestKind::Sha256, "SHA256", "SHA256 checksum", 440, "*** SHA256 failed ***"},
    }};
    return texts;
}

}  // namespace

const ChecksumTexts& checksumTexts(DigestKind kind) {
    for (const ChecksumTexts& texts : allTexts())
        if (texts.kind == kind)
            return texts;
    // A kind with no row falls back to the first row, CRC32.
    return allTexts().front();
}

std::optional<DigestKind> kindOfDigits(std::size_t digits) {
    switch (digits) {
        case 8:
            return DigestKind::Crc32;
        case 32:
            return DigestKind::Md5;
        case 64:
            return DigestKind::Sha256;
        default:
            return std::nullopt;
    }
}

std::optional<DigestKind> kindOfTag(std::string_view tag) {
    // The match is exact with letter case counting, so "md5" names no algorithm.
    for (const ChecksumTexts& texts : allTexts())
        if (texts.name == tag)
            return texts.kind;
    return std::nullopt;
}

}  // namespace kestrix
