/*
 * Computes CRC-32 through libdeflate, and MD5 or SHA-256 through OpenSSL, behind one Digest type
 * that is fed in pieces and can be read at any point. digestFile connects a Digest to
 * FileSystem::readFileBlocks and turns an algorithm OpenSSL refuses into an error text instead of
 * an exception.
 */
#include "core/base/Digest.h"

#include <libdeflate.h>
#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace kestrix {

namespace {

// Each byte becomes two digits, high nibble first: 0x3C gives "3C".
std::string upperHex(const unsigned char* bytes, std::size_t size) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace

// Owns one EVP context, and copying is deleted so that only one destructor frees it. The
// constructor throws runtime_error when the context cannot be made or the algorithm cannot be
// started.
struct Digest::EvpContext {
    EVP_MD_CTX* context = EVP_MD_CTX_new();

    explicit EvpContext(DigestKind kind) {
        const bool md5 = kind == DigestKind::Md5;
        if (context == nullptr ||
            EVP_DigestInit_ex(context, md5 ? EVP_md5() : EVP_sha256(), nullptr) != 1)
            throw std::runtime_error(md5 ? "MD5 is not available" : "SHA-256 is not available");
    }
    ~EvpContext() { EVP_MD_CTX_free(context); }
    EvpContext(const EvpContext&) = delete;
    EvpContext& operator=(const EvpContext&) = delete;
};

Digest::Digest(DigestKind kind) : kind_(kind) {
    // CRC-32 needs no OpenSSL context, so evp_ stays null for it and neither update nor hexText
    // touches it.
    if (kind_ != DigestKind::Crc32)
        evp_ = std::make_unique<EvpContext>(kind_);
}

Digest::~Digest() = default;

void Digest::update(std::string_view bytes) {
    if (kind_ == DigestKind::Crc32) {
        // libdeflate's CRC-32 folds with carry-less multiplication where the processor has it,
        // several times faster than zlib's tables.
        crc_ = libdeflate_crc32(crc_, bytes.data(), bytes.size());
    } else {
        EVP_DigestUpdate(evp_->context, bytes.data(), bytes.size());
    }
}

std::string Digest::hexText() const {
    if (kind_ == DigestKind::Crc32) {
        // Most significant byte first: crc_ 0x1234ABCD gives "1234ABCD".
        const std::array<unsigned char, 4> bigEndian{
            static_cast<unsigned char>(crc_ >> 24), static_cast<unsigned char>(crc_ >> 16),
            static_cast<unsigned char>(crc_ >> 8), static_cast<unsigned char>(crc_)};
        return upperHex(bigEndian.data(), bigEndian.size());
    }
    // Finishing a digest ends its context: a copy is finished, so that feeding can go on.
    EvpContext finished(kind_);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_MD_CTX_copy_ex(finished.context, evp_->context);
    EVP_DigestFinal_ex(finished.context, digest.data(), &size);
    return upperHex(digest.data(), size);
}

std::string md5Text(std::string_view bytes) {
    Digest digest(DigestKind::Md5);
    digest.update(bytes);
    return digest.hexText();
}

std::optional<std::string> digestFile(FileSystem& fs, const std::string& path, DigestKind kind,
                                      std::string& error, const std::function<bool()>& keepGoing) {
    std::optional<Digest> made;
    try {
        // Making the Digest throws when OpenSSL refuses the algorithm; the optional lets
        // construction sit inside try while the digest is used after it.
        made.emplace(kind);
    } catch (const std::runtime_error& unavailable) {  // MD5 refused by a FIPS-only OpenSSL
        error = unavailable.what();
        return std::nullopt;
    }
    Digest& digest = *made;
    const bool read = fs.readFileBlocks(
        path,
        [&](std::string_view block) {
            digest.update(block);
            // An empty keepGoing never stops the read. A false answer makes readFileBlocks return
            // false, so no digest is returned.
            return !keepGoing || keepGoing();
        },
        error);
    if (!read)
        return std::nullopt;
    return digest.hexText();
}

}  // namespace kestrix
