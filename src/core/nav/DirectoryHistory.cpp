#include "core/nav/DirectoryHistory.h"

#include <algorithm>

namespace kestrix {

// A folder new to the address list goes on top of it (the list then holds one fewer than its
// size) and takes the history back to its newest entry; a folder other than the newest goes in
// front of the history.
void DirectoryHistory::bookmarkAddress(const std::string& tempDir) {
    if (std::find(addresses_.begin(), addresses_.end(), tempDir) == addresses_.end()) {
        addresses_.insert(addresses_.begin(), tempDir);
        position_ = 0;
        const std::size_t most = static_cast<std::size_t>(std::max(0, addressSize_ - 1));
        if (addresses_.size() > most)
            addresses_.resize(most);
    }
    if (entries_.empty() || entries_.front() != tempDir)
        entries_.push_front(tempDir);
    while (entries_.size() > MaxEntries)
        entries_.pop_back();
}

std::optional<std::string> DirectoryHistory::previous() {
    if (entries_.empty())
        return std::nullopt;
    navigating_ = true;
    ++position_;
    if (position_ >= static_cast<int>(entries_.size()))
        position_ = 0;
    return entries_[static_cast<std::size_t>(position_)];
}

std::optional<std::string> DirectoryHistory::next() {
    if (entries_.empty())
        return std::nullopt;
    navigating_ = true;
    --position_;
    if (position_ < 0)
        position_ = static_cast<int>(entries_.size()) - 1;
    return entries_[static_cast<std::size_t>(position_)];
}

}  // namespace kestrix
