#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/log/ActivityLog.h"

namespace kestrix {

// The bookmarks: folder paths exactly as given (with or without a trailing separator), newest
// first, at most `limit` (FavouritesSize) of them.

// BookmarkDirectory: a path already bookmarked (letter case counts) gives "Bookmark exists
// for: " + dir in the status bar; any other becomes the first bookmark ("Bookmark=" + dir, shown
// and logged). Either way the list is then cut to `limit`. A path holding a line break is
// refused, as in the lists: the settings file keeps one bookmark a line.
void bookmarkDirectory(std::vector<std::string>& bookmarks, const std::string& dir, int limit,
                       UserInterface& ui, ActivityLog& log);

// Removes entries from the end while there are more than `limit`.
void cutToLimit(std::vector<std::string>& entries, int limit);

// The list the "Bookmarks" dialog edits; the menu takes it on OK only. Rows are 0-based; a row
// out of range does nothing.
class BookmarkEditor {
public:
    BookmarkEditor(std::vector<std::string> entries, int limit)
        : entries_(std::move(entries)), limit_(limit) {}

    const std::vector<std::string>& entries() const { return entries_; }

    // "Add": a non-empty text goes to the top (no duplicate test), then the cut to the limit.
    void add(const std::string& text);
    // "Replace": a non-empty text takes the row's place.
    void replace(std::size_t row, const std::string& text);
    // "Delete"
    void remove(std::size_t row);
    // "Up" / "Down": the row moves one place, never beyond the ends; returns where it is now.
    std::size_t moveUp(std::size_t row);
    std::size_t moveDown(std::size_t row);
    // "Sort": once, alphabetically (ASCII letter case ignored).
    void sort();
    // "Clear All"
    void clear() { entries_.clear(); }

private:
    std::vector<std::string> entries_;
    int limit_;
};

}  // namespace kestrix
