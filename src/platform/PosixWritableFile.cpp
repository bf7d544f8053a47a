#include "platform/PosixWritableFile.h"

#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kestrix {

namespace {

class PosixWritableFile : public WritableFile {
public:
    PosixWritableFile(int fd, TextEncoding encoding) : fd_(fd), encoding_(encoding) {}
    ~PosixWritableFile() override {
        if (fd_ >= 0)
            ::close(fd_);
    }

    bool write(std::string_view text) override {
        if (fd_ < 0)
            return false;
        const std::string converted =
            encoding_ == TextEncoding::Locale ? toLocaleEncoding(text) : std::string();
        std::string_view rest = encoding_ == TextEncoding::Locale ? converted : text;
        while (!rest.empty()) {
            const ssize_t n = ::write(fd_, rest.data(), rest.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    bool sync() override { return fd_ >= 0 && ::fsync(fd_) == 0; }

    bool close() override {
        if (fd_ < 0)
            return false;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
    TextEncoding encoding_;
};

}  // namespace

std::unique_ptr<WritableFile> openPosixFile(const std::string& path, WriteMode mode,
                                            TextEncoding encoding, std::string& error) {
    int flags = O_WRONLY | O_CLOEXEC | O_CREAT;
    switch (mode) {
        case WriteMode::Create:
            flags |= O_EXCL;
            break;
        case WriteMode::Truncate:
            flags |= O_TRUNC;
            break;
        case WriteMode::Append:
            flags |= O_APPEND;
            break;
    }
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<PosixWritableFile>(fd, encoding);
}

std::string toLocaleEncoding(std::string_view utf8) {
    const char* charset = ::nl_langinfo(CODESET);
    if (charset == nullptr || std::strcmp(charset, "UTF-8") == 0)
        return std::string(utf8);
    const iconv_t cd = ::iconv_open(charset, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(utf8);
    std::string out;
    out.resize(utf8.size() * 4 + 16);
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    while (inLeft > 0) {
        if (::iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // A character the character set cannot hold (or a broken sequence): one '?' for it.
        if (toLeft == 0)
            break;
        *to++ = '?';
        --toLeft;
        std::size_t skip = 1;
        const auto lead = static_cast<unsigned char>(*in);
        if (lead >= 0xF0)
            skip = 4;
        else if (lead >= 0xE0)
            skip = 3;
        else if (lead >= 0xC0)
            skip = 2;
        skip = std::min(skip, inLeft);
        in += skip;
        inLeft -= skip;
    }
    ::iconv_close(cd);
    out.resize(out.size() - toLeft);
    return out;
}

}  // namespace kestrix
