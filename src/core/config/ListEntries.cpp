/*
 * Commands shared by the include, skip and file list tabs: adding a directory or the selected scan
 * results, checking entries, and finding where "Goto..." moves. Before any add, holdsLineBreak
 * tests for CR or LF, and such a name is refused with the warning from lineBreakRefusal, because a
 * list file keeps one entry per line. Each function works only on the vector and UserInterface it
 * is given.
 */
#include "core/config/ListEntries.h"

#include "core/base/Text.h"
#include "core/config/ListFileText.h"
#include "core/scan/ItemEntry.h"

namespace kestrix {

std::string lineBreakRefusal(const std::string& name) {
    return "Not added, the name holds a line break: " + withLineBreakPictures(name);
}

bool appendDirectory(std::vector<CheckedLine>& list, const std::string& dir, UserInterface& ui) {
    if (holdsLineBreak(dir)) {
        ui.showMessage(MessageKind::Warning, lineBreakRefusal(dir));
        return false;
    }
    list.push_back({dir, true, true});
    return true;
}

void checkEnabledEntries(std::vector<CheckedLine>& list, bool checked) {
    for (CheckedLine& entry : list) {
        if (entry.enabled)
            entry.checked = checked;
    }
}

std::optional<std::string> gotoFolder(const CheckedLine& entry) {
    if (!entry.enabled)
        return std::nullopt;
    return withTrailingSeparator(entry.text);
}

std::size_t addSelectedFiles(const ItemList& items, Layout layout, std::vector<std::string>& files,
                             UserInterface& ui) {
    if (items.selectedCount() == 0) {
        ui.setStatus("Add failed: no item selected");
        return 0;
    }
    std::size_t added = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items.isSelected(i))
            continue;
        // The full path is taken from the item line as the given layout arranges it. A refused
        // path is skipped while later selected items are still added, and the count tells only
        // those actually added.
        std::string path = getItemListFilename(items.line(i), layout);
        if (holdsLineBreak(path)) {
            ui.showMessage(MessageKind::Warning, lineBreakRefusal(path));
            continue;
        }
        files.push_back(std::move(path));
        ++added;
    }
    ui.setStatus(std::to_string(added) + " files added to File List");
    return added;
}

}  // namespace kestrix
