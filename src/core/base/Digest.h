#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/FileSystem.h"

namespace kestrix {

enum class DigestKind {
    Crc32,  // the reflected CRC-32 of zlib, Ethernet and PNG
    Md5,
    Sha256,
};

// A digest of bytes fed in pieces.
class Digest {
public:
    explicit Digest(DigestKind kind);
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    void update(std::string_view bytes);
    // The digest of everything fed so far in upper-case hexadecimal: 8 digits for CRC-32, its
    // most significant first; 32 for MD5 and 64 for SHA-256, the digest bytes in order. Feeding
    // may go on after.
    std::string hexText() const;

private:
    struct EvpContext;  // MD5 and SHA-256 through OpenSSL's EVP interface

    DigestKind kind_;
    std::uint32_t crc_ = 0;
    std::unique_ptr<EvpContext> evp_;
};

// The MD5 text of `bytes`.
std::string md5Text(std::string_view bytes);

// The digest text of a regular file's content, read block by block (links are not followed; a
// folder, a FIFO or a device is refused). `keepGoing`, when given, is asked after every block
// and ends the reading when it returns false. Nothing, with the reason in `error`, when the file
// cannot be read to its end.
std::optional<std::string> digestFile(FileSystem& fs, const std::string& path, DigestKind kind,
                                      std::string& error,
                                      const std::function<bool()>& keepGoing = {});

}  // namespace kestrix
