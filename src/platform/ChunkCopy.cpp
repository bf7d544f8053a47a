#include "platform/ChunkCopy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace kestrix {

namespace {

// Errors of copy_file_range that say only "not between these two files": the read/write path
// does the copy instead.
bool kernelCopyUnsupported(int error) {
    return error == ENOSYS || error == EXDEV || error == EINVAL || error == EOPNOTSUPP ||
           error == EBADF;
}

// One chunk through the kernel; -1 with errno set on failure.
ssize_t kernelChunk(int from, int to, std::size_t bytes) {
    ssize_t n;
    do
        n = ::copy_file_range(from, nullptr, to, nullptr, bytes, 0);
    while (n < 0 && errno == EINTR);
    return n;
}

// One chunk read into `buffer` and written out whole; -1 with errno set on failure.
ssize_t bufferedChunk(int from, int to, std::vector<char>& buffer, std::size_t bytes) {
    ssize_t got;
    do
        got = ::read(from, buffer.data(), std::min(bytes, buffer.size()));
    while (got < 0 && errno == EINTR);
    for (ssize_t put = 0; put < got;) {
        const ssize_t n = ::write(to, buffer.data() + put, static_cast<std::size_t>(got - put));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;  // no progress: the disk is full
            return -1;
        }
        put += n;
    }
    return got;
}

}  // namespace

std::uint64_t copyChunks(int from, int to, std::uint64_t count, const CopyPace& pace, int& error) {
    error = 0;
    bool useKernel = true;
    std::vector<char> buffer;
    std::uint64_t copied = 0;
    while (copied < count) {
        const auto bytes = static_cast<std::size_t>(std::min(count - copied, ChunkBytes));
        ssize_t n = -1;
        if (useKernel) {
            n = kernelChunk(from, to, bytes);
            if (n < 0 && copied == 0 && kernelCopyUnsupported(errno))
                useKernel = false;
        }
        if (!useKernel) {
            if (buffer.empty())
                buffer.resize(1u << 20);
            n = bufferedChunk(from, to, buffer, bytes);
        }
        if (n < 0) {
            error = errno;
            return copied;
        }
        if (n == 0)
            return copied;  // the source has ended
        copied += static_cast<std::uint64_t>(n);
        if (pace && !pace(copied))
            return copied;
    }
    return copied;
}

}  // namespace kestrix
