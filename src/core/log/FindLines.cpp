/*
 * Runs a Find over the item list or over the log. A non-empty text replaces the selection with its
 * matches. With any text, including an empty one, the resulting selection count goes to the status
 * bar and to the log.
 */
#include "core/log/FindLines.h"

namespace kestrix {

std::size_t findInItems(ItemList& items, const std::string& text, UserInterface& ui,
                        ActivityLog& log) {
    if (!text.empty()) {
        items.setSelection(findLines(items.lines(), text));
        if (items.selectedCount() == 0) {
            ui.showMessage(MessageKind::Information, text + " - not found in Items");
        }
    }
    const std::string status = "ItemsFound=" + std::to_string(items.selectedCount());
    ui.setStatus(status);
    log.addLog(status);
    return items.selectedCount();
}

std::size_t findInLog(ActivityLog& log, const std::string& text, std::vector<std::size_t>& selected,
                      UserInterface& ui) {
    if (!text.empty()) {
        selected = findLines(log.lines(), text);
        if (selected.empty())
            ui.showMessage(MessageKind::Information, text + " - not found in Log");
    }
    const std::size_t count = selected.size();
    const std::string status = "LogEntriesFound=" + std::to_string(count);
    ui.setStatus(status);
    // The status is logged after the search, so this new log line is never among the matches just
    // counted.
    log.addLog(status);
    return count;
}

}  // namespace kestrix
