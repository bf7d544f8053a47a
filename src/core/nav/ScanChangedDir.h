#pragma once

#include <functional>

#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/nav/DirectoryHistory.h"

namespace kestrix {

// What the window does on a change of folder besides the logic: show the "Tree" tab, stop the
// preview, and run the Scan button's command.
struct ChangeHooks {
    std::function<void()> showTreeTab;
    std::function<void()> stopPreview;
    std::function<void()> scan;
};

// The selected folder changed (ScanChangedDir): it is told in the status bar and recorded in the
// history, unless the move came from the history itself; with AutoScan on, the folder is scanned
// without its sub-folders.
void scanChangedDir(SessionState& state, ActivityLog& log, UserInterface& ui,
                    DirectoryHistory& history, const ChangeHooks& hooks);

}  // namespace kestrix
