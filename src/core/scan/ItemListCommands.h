#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/scan/ItemEntry.h"

namespace kestrix {

class ItemList;
struct ItemStatistics;

// The item list's own commands: they change the list and nothing on disk.

// Flips every line's selection, first to last.
void invertSelection(ItemList& items);
// Sorts every line by its text and leaves the list sorted, also where the layout keeps it
// unsorted: lines moved by hand or added unsorted regain their sorted place.
void sortItems(ItemList& items);
// The focused line moves one place up (down) without regard to sorting and is selected. False
// where there is no such place: no focused line, the first line up, the last line down.
bool moveEntryUp(ItemList& items);
bool moveEntryDown(ItemList& items);
// The size figures start afresh, as before the first file of a scan; the dates keep theirs.
void clearSizeStatistics(ItemStatistics& stats);

// What "Filename to clipboard" or "Path to clipboard" puts on the clipboard.
struct ClipboardNames {
    std::string text;           // empty when nothing was selected for copying
    std::size_t notCopied = 0;  // selected lines left out because the buffer was full
};

// The clipboard buffer holds this many characters (bytes of a name here), its terminator aside.
inline constexpr std::size_t ClipboardCapacity = 1048576;
// Ends a text that the buffer could not hold whole.
inline constexpr std::string_view ClipboardTruncationLine =
    "\r\n::. Clipboard buffer exhausted, list truncated .::\r\n";

// The name part (`pathsWanted` false) or full path of each selected line, each followed by CR LF.
// With two or more lines selected, every one that fits with the truncation line still after it,
// in list order; from the first that does not fit on, the rest count as not copied and the
// truncation line ends the text. With fewer, the focused line's when it is selected.
ClipboardNames namesForClipboard(const ItemList& items, Layout layout, bool pathsWanted,
                                 std::size_t capacity = ClipboardCapacity);

// Goto...: the folder the tree moves to for the line `line`, with its trailing separator: the
// entry itself when `attributes` (read live) say it is a directory or nothing could be read
// (an entry gone since the scan counts as a directory), else the folder it is in.
std::string gotoFolder(const std::string& fullName, std::optional<std::uint32_t> attributes);

}  // namespace kestrix
