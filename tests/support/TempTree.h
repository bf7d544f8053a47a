#pragma once

#include <ctime>
#include <string>

namespace kestrix::fixture {

// A real temporary folder, removed with everything in it when the object goes.
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The folder, with a trailing '/'.
    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + relative; }

    // Creates a file (and its folders) of `size` bytes; names are exact bytes.
    void file(const std::string& relative, std::size_t size = 0);
    void dir(const std::string& relative);
    // Sets the last-write time (local time "yyyy-mm-dd hh:mm:ss").
    void touch(const std::string& relative, const std::string& localTime);

private:
    std::string root_;
};

// Local time text "yyyy-mm-dd hh:mm:ss" to seconds since the epoch.
std::time_t localSeconds(const std::string& localTime);

}  // namespace kestrix::fixture
