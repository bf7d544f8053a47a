#pragma once

#include <string>
#include <vector>

namespace kestrix {

// The short lists kept between runs besides the scan history (SessionState::scanHistory).
struct SavedHistories {
    std::vector<std::string> bookmarks;  // Bookmarks menu entries below its three fixed ones
    std::string addressText;             // the address bar's text
    std::vector<std::string> addresses;  // the address bar's drop-down list
};

}  // namespace kestrix
