#pragma once

#include <cstddef>
#include <string>

#include "TempTree.h"

namespace kestrix::fixture {

// A size-limited tmpfs mounted on a fresh temporary folder, for tests that need a disk that
// fills up; unmounted when the object goes. Mounting needs root: where it fails, mounted() is
// false and problem() says why, so that the test can skip with that message.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes = 64 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& problem() const { return problem_; }

    // The mount point, with a trailing '/'.
    const std::string& root() const { return tree_.root(); }
    std::string path(const std::string& relative) const { return tree_.path(relative); }
    // Writes the file `relative` with `bytes`, as a user would have left it.
    void write(const std::string& relative, const std::string& bytes) const;
    // The whole content of a file on the disk; empty when there is none.
    std::string read(const std::string& relative) const;
    // Fills the free space with a file named "filler", so that the next write fails.
    void fill() const;

private:
    TempTree tree_;
    bool mounted_ = false;
    std::string problem_;
};

}  // namespace kestrix::fixture
