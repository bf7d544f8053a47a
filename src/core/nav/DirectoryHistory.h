#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kestrix {

// The folders visited, for the address bar's drop-down list and for "Previous directory" and
// "Next directory". The address list is the one the settings file keeps; the history lives
// while the program runs.
class DirectoryHistory {
public:
    static constexpr std::size_t MaxEntries = 255;

    // `addresses`: the address bar's list, newest first; `addressSize`: one more than it holds.
    DirectoryHistory(std::vector<std::string>& addresses, const int& addressSize)
        : addresses_(addresses), addressSize_(addressSize) {}

    // Records a folder the tree moved to (BookmarkAddress).
    void bookmarkAddress(const std::string& tempDir);

    const std::vector<std::string>& addresses() const { return addresses_; }
    const std::deque<std::string>& entries() const { return entries_; }
    int position() const { return position_; }
    // Set while the tree moves to a folder taken from the history, which is then not recorded.
    bool navigating() const { return navigating_; }
    void setNavigating(bool on) { navigating_ = on; }

    // The entry one step older (Previous) or newer (Next), wrapping round at either end; the
    // navigation flag is set. Nothing while the history is empty.
    std::optional<std::string> previous();
    std::optional<std::string> next();

private:
    std::vector<std::string>& addresses_;
    const int& addressSize_;
    std::deque<std::string> entries_;
    int position_ = 0;
    bool navigating_ = false;
};

}  // namespace kestrix
