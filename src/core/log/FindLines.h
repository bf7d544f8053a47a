#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/log/ActivityLog.h"
#include "core/scan/ItemList.h"

namespace kestrix {

// Indexes of the lines that contain `text` (case-sensitive).
template <typename Line>
std::vector<std::size_t> findLines(const std::vector<Line>& lines, std::string_view text) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::string_view(lines[i]).find(text) != std::string_view::npos)
            found.push_back(i);
    }
    return found;
}

// Find in Items: selects exactly the lines containing `text` (nothing changes for an empty
// text), tells " - not found in Items" when none is selected, shows and logs "ItemsFound=".
// Returns the number of selected lines.
std::size_t findInItems(ItemList& items, const std::string& text, UserInterface& ui,
                        ActivityLog& log);

// Find in Log: the same over the log; `selected` is the log's selection, replaced by the
// matches. Shows " - not found in Log" and logs "LogEntriesFound=".
std::size_t findInLog(ActivityLog& log, const std::string& text, std::vector<std::size_t>& selected,
                      UserInterface& ui);

}  // namespace kestrix
