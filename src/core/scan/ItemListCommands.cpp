/*
 * Implements the item list's own commands through ItemList's public calls: inverting the
 * selection, re-sorting, moving the focused entry, resetting size statistics, building clipboard
 * text and choosing a Goto folder. Each works by index, and a line's text is copied out before any
 * remove that could move it.
 */
#include "core/scan/ItemListCommands.h"

#include "core/base/Attributes.h"
#include "core/base/Text.h"
#include "core/scan/ItemList.h"
#include "core/scan/ItemStatistics.h"

namespace kestrix {

// Every unselected index, collected lines included, is gathered and handed to setSelection, so the
// observer hears only once.
void invertSelection(ItemList& items) {
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items.isSelected(i))
            selected.push_back(i);
    }
    items.setSelection(selected);
}

void sortItems(ItemList& items) {
    // Switching sorting off and on re-sorts, as the list box's Sorted flag does.
    items.setSorted(false);
    // When the list is already unsorted, the first call does nothing and the second sorts.
    items.setSorted(true);
}

namespace {

// Takes the line at `from` out and puts it in at `to`, selected and focused.
void moveEntry(ItemList& items, std::size_t from, std::size_t to) {
    const std::string line(items.line(from));  // removing it may move the list's text
    // remove clears focus when it takes the focused line, so the insert below does not shift it;
    // inserting at `to` in the shortened list moves the line one place: A B C with B moved down
    // becomes A C, then A C B.
    items.remove(from);
    items.insert(to, line);
    items.setSelected(to, true);
    items.setFocused(static_cast<std::ptrdiff_t>(to));
}

}  // namespace

bool moveEntryUp(ItemList& items) {
    const std::ptrdiff_t focused = items.focused();
    if (focused <= 0 || static_cast<std::size_t>(focused) >= items.size())
        return false;
    const auto from = static_cast<std::size_t>(focused);
    moveEntry(items, from, from - 1);
    return true;
}

bool moveEntryDown(ItemList& items) {
    const std::ptrdiff_t focused = items.focused();
    // The last line, at size() - 1, has nowhere to go down.
    if (focused < 0 || static_cast<std::size_t>(focused) + 1 >= items.size())
        return false;
    const auto from = static_cast<std::size_t>(focused);
    moveEntry(items, from, from + 1);
    return true;
}

void clearSizeStatistics(ItemStatistics& stats) {
    // A default-constructed ItemStatistics supplies the starting size values, so they match a
    // fresh start, and the date fields are left untouched.
    const ItemStatistics fresh;
    stats.totalFiles = fresh.totalFiles;
    stats.totalSize = fresh.totalSize;
    stats.smallestSize = fresh.smallestSize;
    stats.largestSize = fresh.largestSize;
    stats.smallestName.clear();
    stats.largestName.clear();
}

namespace {

std::string clipboardEntry(const ItemList& items, std::size_t index, Layout layout,
                           bool pathsWanted) {
    std::string path = getItemListFilename(items.line(index), layout);
    // Only the last component of the full name is kept when names alone are wanted.
    if (!pathsWanted)
        path = std::string(lastComponent(path));
    return path + "\r\n";
}

}  // namespace

ClipboardNames namesForClipboard(const ItemList& items, Layout layout, bool pathsWanted,
                                 std::size_t capacity) {
    ClipboardNames names;
    if (items.selectedCount() >= 2) {
        bool full = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items.isSelected(i))
                continue;
            // Once one entry fails to fit, no later one is tried, even a shorter one, so the
            // copied names are the leading part of the selection.
            if (!full) {
                std::string entry = clipboardEntry(items, i, layout, pathsWanted);
                // An entry fits while the text, the entry and the truncation line together stay
                // within capacity, so there is always room for the truncation line; an exact fit
                // still counts.
                full = names.text.size() + entry.size() + ClipboardTruncationLine.size() > capacity;
                if (!full) {
                    names.text += entry;
                    continue;
                }
            }
            ++names.notCopied;
        }
        if (names.notCopied > 0)
            names.text += ClipboardTruncationLine;
        return names;
    }
    // With one or no line selected, only the focused line counts, and only when it is selected;
    // otherwise the text stays empty.
    const std::ptrdiff_t focused = items.focused();
    if (focused >= 0 && static_cast<std::size_t>(focused) < items.size() &&
        items.isSelected(static_cast<std::size_t>(focused))) {
        names.text = clipboardEntry(items, static_cast<std::size_t>(focused), layout, pathsWanted);
    }
    return names;
}

std::string gotoFolder(const std::string& fullName, std::optional<std::uint32_t> attributes) {
    // Missing attributes, as for an entry gone since the scan, count as a directory.
    const bool directory = !attributes || (*attributes & attr::Directory) != 0;
    return withTrailingSeparator(directory ? fullName : std::string(directoryPart(fullName)));
}

}  // namespace kestrix
