/*
 * Gathers the indexes of the selected lines in list order, and tells lines that name an entry from
 * other lines.
 */
#include "core/batch/SelectedLines.h"

#include "core/scan/ItemEntry.h"

namespace kestrix {

std::vector<std::size_t> selectedLines(const ItemList& items) {
    std::vector<std::size_t> lines;
    lines.reserve(items.selectedCount());
    // The loop stops once selectedCount lines are found, so lines past the last selection are
    // never visited.
    for (std::size_t i = 0; i < items.size() && lines.size() < items.selectedCount(); ++i) {
        if (items.isSelected(i))
            lines.push_back(i);
    }
    return lines;
}

bool namesAnEntry(std::string_view line) {
    const std::string attr = getItemListAttr(line);
    return attr == "." || attr == ":";
}

}  // namespace kestrix
