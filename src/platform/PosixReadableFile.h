#pragma once

#include <memory>
#include <string>

#include "core/base/FileSystem.h"

namespace kestrix {

// A regular file open for reading through its descriptor, which the copy hands to the kernel.
class PosixReadableFile final : public ReadableFile {
public:
    PosixReadableFile(int fd, std::uint64_t size, FileIdentity identity)
        : fd_(fd), size_(size), identity_(identity) {}
    ~PosixReadableFile() override;
    PosixReadableFile(const PosixReadableFile&) = delete;
    PosixReadableFile& operator=(const PosixReadableFile&) = delete;

    std::uint64_t size() const override { return size_; }
    FileIdentity identity() const override { return identity_; }
    int descriptor() const { return fd_; }

private:
    int fd_;
    std::uint64_t size_;
    FileIdentity identity_;
};

// Opens `path` for reading without following a link and without waiting: a FIFO, a device, a
// socket or a folder is refused (the reason in `error`).
std::unique_ptr<PosixReadableFile> openPosixReadable(const std::string& path, std::string& error);

}  // namespace kestrix
