#include "platform/PosixReadableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kestrix {

PosixReadableFile::~PosixReadableFile() {
    ::close(fd_);
}

std::unique_ptr<PosixReadableFile> openPosixReadable(const std::string& path, std::string& error) {
    // Not blocking, and not through a link: a FIFO waits for a writer, a link leads elsewhere.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno == ELOOP ? EINVAL : errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
        ::close(fd);
        return nullptr;
    }
    // A regular file never blocks; the flag is dropped so that reads behave as usual.
    ::fcntl(fd, F_SETFL, 0);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return std::make_unique<PosixReadableFile>(
        fd, static_cast<std::uint64_t>(st.st_size),
        FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)});
}

}  // namespace kestrix
