/*
 * Handles a change of the selected folder: shows it in the status bar, records it in the history
 * unless the move came from there, stops the preview, and with AutoScan on runs the scan while
 * skipSubDirs stays set.
 */
#include "core/nav/ScanChangedDir.h"

namespace kestrix {

void scanChangedDir(SessionState& state, ActivityLog& log, UserInterface& ui,
                    DirectoryHistory& history, const ChangeHooks& hooks) {
    if (hooks.showTreeTab)
        hooks.showTreeTab();
    ui.setStatus("Scan_Change_directory=" + state.selectedDir);
    if (!history.navigating())
        history.bookmarkAddress(state.selectedDir);
    // Cleared every time, so the next ordinary move is recorded again.
    history.setNavigating(false);
    if (log.logAll())
        log.addLog(ui.status());
    if (hooks.stopPreview)
        hooks.stopPreview();
    if (!state.autoScan)
        return;
    if (log.logAll())
        log.addLog("AutoScan=" + state.selectedDir);
    // The one-shot flag must fall again however the scan ends.
    struct SkipSubDirs {
        bool& flag;
        explicit SkipSubDirs(bool& f) : flag(f) { flag = true; }
        ~SkipSubDirs() { flag = false; }
    } skip(state.skipSubDirs);
    // The flag falls in skip's destructor, even if the scan throws.
    if (hooks.scan)
        hooks.scan();
}

}  // namespace kestrix
