/*
 * Implements the size-limited tmpfs fixture. The constructor mounts it over a fresh TempTree
 * folder, and the destructor detaches it before that folder is removed. The helpers write, read
 * and fill files there by paths relative to the mount point.
 */
#include "SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kestrix::fixture {

SmallDisk::SmallDisk(std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes);
    // If mounting fails, mounted_ stays false and problem_ keeps the errno text for the test's
    // skip message.
    if (::mount("tmpfs", tree_.root().c_str(), "tmpfs", 0, options.c_str()) == 0) {
        mounted_ = true;
    } else {
        problem_ = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
    }
}

SmallDisk::~SmallDisk() {
    // Before the temporary folder under it goes.
    if (mounted_)
        ::umount2(tree_.root().c_str(), MNT_DETACH);
}

void SmallDisk::write(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(path(relative), std::ios::binary | std::ios::trunc);
    out << bytes;
    // Checking flush reports a write error such as ENOSPC that << alone could leave buffered.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path(relative));
}

std::string SmallDisk::read(const std::string& relative) const {
    std::ifstream in(path(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void SmallDisk::fill() const {
    const int fd = ::open(path("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path("filler"));
    const std::string block(4096, 'x');
    std::size_t size = block.size();
    // A full write keeps the size, and each ENOSPC halves it (4096, 2048, ... 1, 0), so even the
    // last bytes of free space are taken. Any other error ends the loop.
    while (size > 0) {
        const ssize_t n = ::write(fd, block.data(), size);
        if (n < 0 && errno == ENOSPC)
            size /= 2;  // the last pages go in smaller pieces
        else if (n < 0)
            break;
    }
    ::close(fd);
}

}  // namespace kestrix::fixture
