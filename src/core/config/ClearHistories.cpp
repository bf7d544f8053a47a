/*
 * Clears the bookmarks, the address history and the scan history in memory. For bookmarks and scan
 * history it also clears them in the settings file. Each file change loads the whole file, removes
 * the list's numbered keys, sets its count to 0 and writes the file back. A failed load or save is
 * shown as "Cannot access".
 */
#include "core/config/ClearHistories.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "core/config/IniFile.h"
#include "core/config/SettingsSchema.h"

namespace kestrix {

namespace {

// Finds the list by its count key; a key with no match falls back to the first entry of listKeys.
const ListKeys& storedList(std::string_view countKey) {
    for (const ListKeys& list : listKeys()) {
        if (list.countKey == countKey)
            return list;
    }
    return listKeys().front();
}

// Removes the list's entries from `firstIndex` on, as many as `upTo` and the file's count say,
// and stores the count 0.
void forgetStoredList(const ListKeys& list, IniDocument& document, int upTo) {
    // The stored count is clamped to 0..MaxListEntries, so a corrupt count cannot drive the loop
    // too far.
    const int stored =
        std::clamp(document.readInteger(PrefsSection, list.countKey, 0), 0, MaxListEntries);
    // Removal spans the larger of the stored count and upTo, so keys past a stale count go too.
    // For example, with firstIndex 1, a stored count of 5 and upTo 17, keys 1 to 17 are removed.
    const int last = list.firstIndex + std::max(stored, upTo);
    for (int i = list.firstIndex; i < last; ++i)
        document.removeKey(PrefsSection, std::string(list.itemKey) + std::to_string(i));
    document.writeInteger(PrefsSection, list.countKey, 0);
}

// Loads the settings file, lets `change` edit it and writes it back whole.
void rewriteSettingsFile(ConfigTargets& targets, ConfigContext& context,
                         const std::function<void(IniDocument&)>& change) {
    const SessionState& state = targets.state;
    IniDocument document;
    // When the file cannot be loaded, `change` never runs and nothing is written.
    if (loadIniFile(context.fs, state.iniName, state.utf8, context.fromLocale, document) !=
        IniLoad::Loaded) {
        context.ui.showMessage(MessageKind::Error, "Cannot access: " + state.iniName);
        return;
    }
    change(document);
    if (!saveIniFile(context.fs, state.iniName, document, state.utf8))
        context.ui.showMessage(MessageKind::Error, "Cannot access: " + state.iniName);
}

}  // namespace

void clearBookmarks(ConfigTargets& targets, ConfigContext& context) {
    context.log.addLog("Clear Bookmarks");
    targets.histories.bookmarks.clear();
    const SessionState& state = targets.state;
    // The in-memory list is emptied even with the file disabled or missing; only the file step is
    // skipped.
    if (state.skipIni)
        return;
    if (!context.fs.exists(state.iniName)) {
        context.ui.showMessage(MessageKind::Information, state.iniName + " - file not found");
        return;
    }
    const ListKeys& bookmarks = storedList("F1txtn");
    rewriteSettingsFile(targets, context, [&](IniDocument& document) {
        // MaxListEntries is the bound because the file may hold more bookmarks than the current
        // favourites size.
        forgetStoredList(bookmarks, document, MaxListEntries);
    });
}

void clearAddresses(ConfigTargets& targets, ConfigContext& context) {
    context.log.addLog("Clear Addresses");
    targets.histories.addresses.clear();
}

void clearScanHistory(ConfigValues& values, ConfigTargets& targets, ConfigContext& context) {
    context.log.addLog("Clear History");
    values.scanHistory.clear();
    const SessionState& state = targets.state;
    // Unlike clearBookmarks, a missing file is passed over without a message.
    if (state.skipIni || !context.fs.exists(state.iniName))
        return;
    const ListKeys& history = storedList("Scann");
    rewriteSettingsFile(targets, context, [&](IniDocument& document) {
        // The bound is the session's historySize, not the size being edited in the dialog.
        forgetStoredList(history, document, state.historySize);
    });
}

}  // namespace kestrix
