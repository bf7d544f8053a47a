#pragma once

#include <unistd.h>

#include <string>

namespace kestrix {

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes now, reporting a failure (a delayed write error shows here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// An entry as the folder that holds it knows it: the folder open, and the entry's name there.
// Working relative to the folder looks the name up once and never follows a link in its place.
struct EntryInFolder {
    Descriptor folder;
    std::string name;
};

// Opens the folder of `path` (trailing separators ignored); false with errno set when it cannot
// be opened or the path names no entry ("/", ".", "..").
bool openEntryInFolder(const std::string& path, EntryInFolder& out);

}  // namespace kestrix
