#pragma once

#include <functional>

#include "core/config/ConfigTargets.h"

namespace kestrix {

// What shut-down asks of other parts of the program. An empty one is skipped (with its log
// line).
struct ShutdownActions {
    std::function<void()> stopPreview;
    std::function<void()> saveIncludeList;  // to state.incListName, without a dialog
    std::function<void()> saveSkipList;     // to state.excListname
    std::function<void()> saveFileList;     // to state.fileListName
    std::function<void()> saveLog;          // the save at exit, to state.logName
};

// The main window is closing (FormCloseQuery; closing is always allowed): raises the cancel
// request so a running loop stops at its next poll, saves the lists whose switches are on,
// writes the window's geometry and style, the bookmarks, the histories and the remembered
// directory into the settings file (when it is enabled and still exists), and saves the log
// when so configured. The window puts its current geometry, panes and style into
// targets.window, and the Copy / Move and Bookmarks windows' geometry into state.form8* and
// state.form10*, before calling. A failed write shows "Cannot access: " + the file's name.
void closeDown(ConfigTargets& targets, ConfigContext& context, const ShutdownActions& actions);

}  // namespace kestrix
