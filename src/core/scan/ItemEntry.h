#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrix {

// The item-list layouts: field order and whether the list is kept sorted.
enum class Layout : char {
    SortPath = 'P',
    Unsorted = '-',
    SortName = 'F',
    SortSize = 'S',
    SortDate = 'D',
};

inline constexpr std::string_view FieldSeparator = " | ";

bool isSortedLayout(Layout layout);
// 'P', '-', 'F', 'S' or 'D'; nothing else is a layout.
bool layoutFromChar(char c, Layout& layout);

// The six fields of one item line.
struct ItemFields {
    std::string attr;  // "." directory, ":" file
    std::string volume;
    std::string path;  // with trailing separator
    std::string file;
    std::string size;
    std::string date;  // "yyyy-mm-dd hh:mm"
};

// The same fields as views, for building lines without copying each field first.
struct ItemFieldViews {
    std::string_view attr, volume, path, file, size, date;
};

// A volume label as the Volume field of a line: every '|' becomes a broken bar (U+00A6), so a
// label can never hold the field separator and shift the fields after it.
std::string volumeFieldText(std::string_view label);

// Joins the fields in the order of `layout`.
std::string formatItemEntry(const ItemFields& fields, Layout layout);
void appendItemEntry(std::string& out, const ItemFieldViews& fields, Layout layout);
// The size text as the layout writes it: zero-filled to 12 digits in the size layout.
std::string layoutSizeText(std::int64_t size, Layout layout);

// Splits a line into its six fields (GetItemListFields). Lines made by a scan are split knowing
// that only the path and the name may hold " | " (the name holds no '/', the path starts at the
// root and ends in '/', size and date have fixed shapes, the volume holds no '|'), so such
// names never shift the fields. Any other line is split by position: five fields end at the
// next " | ", the last takes the remainder.
ItemFields getItemListFields(std::string_view line, Layout layout);

// Whether a line was made by a scan (an entry), as opposed to a notice or a marker.
bool isItemEntry(std::string_view line, Layout layout);

std::string getItemListAttr(std::string_view line);
// Path + name; for a directory entry the directory's full name without a trailing separator.
std::string getItemListFilename(std::string_view line, Layout layout);
std::string getItemListFiledate(std::string_view line, Layout layout);

}  // namespace kestrix
