/*
 * Keeps bookmark lists newest first within a size limit, both for the Bookmark command on the live
 * list and for the dialog's editor, which works on its own copy by row.
 */
#include "core/config/Bookmarks.h"

#include <algorithm>

#include "core/base/Text.h"
#include "core/config/ListEntries.h"
#include "core/config/ListFileText.h"

namespace kestrix {

void cutToLimit(std::vector<std::string>& entries, int limit) {
    // A negative limit counts as 0 and empties the list; a limit of 17 with 20 entries drops the
    // last 3.
    const std::size_t most = static_cast<std::size_t>(std::max(limit, 0));
    if (entries.size() > most)
        entries.resize(most);
}

void bookmarkDirectory(std::vector<std::string>& bookmarks, const std::string& dir, int limit,
                       UserInterface& ui, ActivityLog& log) {
    // Tested before the duplicate check, so a refused path never enters the list.
    if (holdsLineBreak(dir)) {
        ui.showMessage(MessageKind::Warning, lineBreakRefusal(dir));
    } else if (std::find(bookmarks.begin(), bookmarks.end(), dir) != bookmarks.end()) {
        ui.setStatus("Bookmark exists for: " + dir);
    } else {
        bookmarks.insert(bookmarks.begin(), dir);
        ui.setStatus("Bookmark=" + dir);
        log.addLog("Bookmark=" + dir);
    }
    // The cut runs on every path, so a limit lowered since the last call trims the list even when
    // nothing was added.
    cutToLimit(bookmarks, limit);
}

void BookmarkEditor::add(const std::string& text) {
    if (!text.empty())
        entries_.insert(entries_.begin(), text);
    cutToLimit(entries_, limit_);
}

void BookmarkEditor::replace(std::size_t row, const std::string& text) {
    if (!text.empty() && row < entries_.size())
        entries_[row] = text;
}

void BookmarkEditor::remove(std::size_t row) {
    if (row < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(row));
}

std::size_t BookmarkEditor::moveUp(std::size_t row) {
    if (row == 0 || row >= entries_.size())
        return row;
    std::swap(entries_[row - 1], entries_[row]);
    return row - 1;
}

std::size_t BookmarkEditor::moveDown(std::size_t row) {
    // row + 1 >= size covers the last row and any row past the end, returning row unchanged.
    if (row + 1 >= entries_.size())
        return row;
    std::swap(entries_[row], entries_[row + 1]);
    return row + 1;
}

void BookmarkEditor::sort() {
    // stable_sort keeps entries that differ only in letter case, such as "a" and "A", in their
    // current order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const std::string& a, const std::string& b) {
                         return compareIgnoreAsciiCase(a, b) < 0;
                     });
}

}  // namespace kestrix
