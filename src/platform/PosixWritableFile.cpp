#include "platform/PosixWritableFile.h"

#include "platform/LocaleText.h"

#include <fcntl.h>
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

}  // namespace kestrix
