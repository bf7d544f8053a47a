/*
 * Writes and reads item-list lines: six fields (attribute, volume, path, file, size, date) joined
 * by FieldSeparator in an order set by the layout. fieldOrder and fieldOf tie each layout to its
 * order, and both appendItemEntry and positionalFields build on them. When reading, splitScanLine
 * first tries the strict shape of a line written by a scan, where only the path and the name may
 * contain the separator. If that fails, getItemListFields falls back to a plain positional split
 * in which the last field takes whatever text remains.
 */
#include "core/scan/ItemEntry.h"

#include <array>
#include <cctype>

#include "core/base/Text.h"

namespace kestrix {

namespace {

enum Field { AttrF, VolumeF, PathF, FileF, SizeF, DateF };
using Order = std::array<Field, 6>;

// Every order starts with the attribute and the volume; the layouts differ only in how the other
// four fields follow.
const Order& fieldOrder(Layout layout) {
    static constexpr Order byPath{AttrF, VolumeF, PathF, FileF, SizeF, DateF};
    static constexpr Order byName{AttrF, VolumeF, FileF, SizeF, DateF, PathF};
    static constexpr Order bySize{AttrF, VolumeF, SizeF, PathF, FileF, DateF};
    static constexpr Order byDate{AttrF, VolumeF, DateF, PathF, FileF, SizeF};
    switch (layout) {
        case Layout::SortName:
            return byName;
        case Layout::SortSize:
            return bySize;
        case Layout::SortDate:
            return byDate;
        default:
            return byPath;
    }
}

// One field of an ItemFields or ItemFieldViews record.
template <typename Fields>
auto& fieldOf(Fields& f, Field which) {
    // fieldOf returns a reference, so it can both write into ItemFields and read from
    // ItemFieldViews; any field value not listed selects the date.
    switch (which) {
        case AttrF:
            return f.attr;
        case VolumeF:
            return f.volume;
        case PathF:
            return f.path;
        case FileF:
            return f.file;
        case SizeF:
            return f.size;
        default:
            return f.date;
    }
}

// Cuts the text before the next separator off the front of `rest`.
std::string_view takeField(std::string_view& rest) {
    // With no separator left, the whole remainder becomes the field and `rest` is left empty, so
    // any later takes yield empty fields.
    const auto sep = rest.find(FieldSeparator);
    if (sep == std::string_view::npos) {
        const std::string_view all = rest;
        rest = {};
        return all;
    }
    const std::string_view field = rest.substr(0, sep);
    rest.remove_prefix(sep + FieldSeparator.size());
    return field;
}

// Cuts the text after the last separator off the back of `rest`.
bool takeLastField(std::string_view& rest, std::string_view& field) {
    // Fails and leaves `rest` unchanged when it holds no separator.
    const auto sep = rest.rfind(FieldSeparator);
    if (sep == std::string_view::npos)
        return false;
    field = rest.substr(sep + FieldSeparator.size());
    rest = rest.substr(0, sep);
    return true;
}

bool isEntryDate(std::string_view s) {
    // The text must have exactly this length: each 'd' position must hold a digit, and every other
    // position must hold that exact character.
    static constexpr std::string_view shape = "dddd-dd-dd dd:dd";
    if (s.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(s[i])) != 0;
        if ((shape[i] == 'd') != digit)
            return false;
        if (shape[i] != 'd' && s[i] != shape[i])
            return false;
    }
    return true;
}

// "path | name" where the path ends in '/' and the name holds none.
bool splitPathAndName(std::string_view text, ItemFields& out) {
    // Because a name contains no '/', the last '/' ends the path, and it must be followed at once
    // by the separator.
    const auto slash = text.rfind(PathSeparator);
    if (slash == std::string_view::npos)
        return false;
    if (text.substr(slash + 1, FieldSeparator.size()) != FieldSeparator)
        return false;
    out.path = text.substr(0, slash + 1);
    out.file = text.substr(slash + 1 + FieldSeparator.size());
    return true;
}

// "name | size | date | path" where the name and the path may hold separators: the name ends
// at the first separator followed by a size, a date, another separator and the root of a path
// (a name holds no '/', so nothing inside it can pass for all of that).
bool splitNameFirst(std::string_view text, ItemFields& out) {
    // Each separator in turn is tried as the end of the name. The first one that is followed by
    // decimal digits, a separator, a well-formed date, a separator and a path starting with '/'
    // decides the split; separators inside the name are skipped because no such sequence follows
    // them.
    for (auto sep = text.find(FieldSeparator); sep != std::string_view::npos;
         sep = text.find(FieldSeparator, sep + 1)) {
        std::string_view rest = text.substr(sep + FieldSeparator.size());
        const auto sizeEnd = rest.find(FieldSeparator);
        if (sizeEnd == std::string_view::npos)
            return false;
        const std::string_view size = rest.substr(0, sizeEnd);
        std::string_view afterSize = rest.substr(sizeEnd + FieldSeparator.size());
        // 16 is the length of a date of the form "dddd-dd-dd dd:dd".
        if (!isDecimalDigits(size) || afterSize.size() < 16 + FieldSeparator.size())
            continue;
        const std::string_view date = afterSize.substr(0, 16);
        const std::string_view path = afterSize.substr(16 + FieldSeparator.size());
        if (!isEntryDate(date) || afterSize.substr(16, FieldSeparator.size()) != FieldSeparator ||
            !startsWith(path, std::string_view(&PathSeparator, 1))) {
            continue;
        }
        out.file = text.substr(0, sep);
        out.size = size;
        out.date = date;
        out.path = path;
        return true;
    }
    return false;
}

// Splits a line made by a scan, where only the path and the name may hold separators.
bool splitScanLine(std::string_view line, Layout layout, ItemFields& out) {
    std::string_view rest = line;
    out.attr = takeField(rest);
    out.volume = takeField(rest);
    // The first field must be "." (a directory) or ":"; any other value means the line was not
    // written by a scan.
    if (out.attr != "." && out.attr != ":")
        return false;
    std::string_view last, beforeLast;
    // The fields with a fixed shape are taken from whichever end of the line they sit at, so that
    // what remains is just "path", separator, "name", which splitPathAndName divides at the last
    // '/'.
    switch (layout) {
        case Layout::SortName:
            return splitNameFirst(rest, out);
        case Layout::SortSize:
            out.size = takeField(rest);
            if (!takeLastField(rest, last))
                return false;
            out.date = last;
            return isDecimalDigits(out.size) && splitPathAndName(rest, out);
        case Layout::SortDate:
            out.date = takeField(rest);
            if (!takeLastField(rest, last))
                return false;
            out.size = last;
            return isDecimalDigits(out.size) && splitPathAndName(rest, out);
        default:
            if (!takeLastField(rest, last) || !takeLastField(rest, beforeLast))
                return false;
            out.date = last;
            out.size = beforeLast;
            return isDecimalDigits(out.size) && splitPathAndName(rest, out);
    }
}

// The first five fields are cut at separators in layout order; the sixth gets the rest of the
// line, including any further separators.
ItemFields positionalFields(std::string_view line, Layout layout) {
    ItemFields out;
    const Order& order = fieldOrder(layout);
    std::string_view rest = line;
    for (std::size_t i = 0; i < 5; ++i)
        fieldOf(out, order[i]) = takeField(rest);
    fieldOf(out, order[5]) = rest;
    return out;
}

}  // namespace

bool isSortedLayout(Layout layout) {
    return layout != Layout::Unsorted;
}

// The character itself becomes the Layout value; any character other than the five listed is
// refused, and `layout` is left unchanged.
bool layoutFromChar(char c, Layout& layout) {
    switch (c) {
        case 'P':
        case '-':
        case 'F':
        case 'S':
        case 'D':
            layout = static_cast<Layout>(c);
            return true;
        default:
            return false;
    }
}

std::string volumeFieldText(std::string_view label) {
    std::string field;
    field.reserve(label.size());
    for (char c : label) {
        if (c == '|') {
            // Each '|' is replaced by a fixed two-byte sequence, so the field written holds no
            // '|'.
            field += "\xC2\xA6";
        } else {
            field += c;
        }
    }
    return field;
}

std::string layoutSizeText(std::int64_t size, Layout layout) {
    std::string text = std::to_string(size);
    // Only the size layout pads, to 12 digits, so that sorting the text sorts by size: 1234
    // becomes "000000001234".
    if (layout == Layout::SortSize && text.size() < 12)
        text.insert(0, 12 - text.size(), '0');
    return text;
}

void appendItemEntry(std::string& out, const ItemFieldViews& fields, Layout layout) {
    const Order& order = fieldOrder(layout);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Separators go between the fields only, never after the last one.
        if (i > 0)
            out += FieldSeparator;
        out += fieldOf(fields, order[i]);
    }
}

std::string formatItemEntry(const ItemFields& fields, Layout layout) {
    std::string out;
    appendItemEntry(
        out, {fields.attr, fields.volume, fields.path, fields.file, fields.size, fields.date},
        layout);
    return out;
}

bool isItemEntry(std::string_view line, Layout layout) {
    ItemFields ignored;
    return splitScanLine(line, layout, ignored);
}

ItemFields getItemListFields(std::string_view line, Layout layout) {
    ItemFields out;
    // A line with the scan shape is split exactly; anything else is split by position and never
    // refused.
    if (splitScanLine(line, layout, out))
        return out;
    return positionalFields(line, layout);
}

std::string getItemListAttr(std::string_view line) {
    std::string_view rest = line;
    return std::string(takeField(rest));
}

std::string getItemListFilename(std::string_view line, Layout layout) {
    const ItemFields f = getItemListFields(line, layout);
    // The full name is just the path and the file joined; the path written by a scan already ends
    // in '/'.
    return f.path + f.file;
}

std::string getItemListFiledate(std::string_view line, Layout layout) {
    return getItemListFields(line, layout).date;
}

}  // namespace kestrix
