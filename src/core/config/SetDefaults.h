#pragma once

#include <functional>
#include <string>

#include "core/config/ConfigTargets.h"

namespace kestrix {

// SetDefaults, at start-up (`create` true) and for "Reset selection criteria" (`create` false):
// resets the criteria, the item list and its figures; creates the settings file when missing
// (only Init/Version and Init/Created), reads it unless it is disabled, writes it back; loads
// the saved lists through `loadLists`; chooses the initial directory (state.selectedDir).
// `fileName` empty means state.iniName. Only with `create` are the window's geometry, panes and
// style read (window.applyGeometry tells whether they were).
//
// Left to the window afterwards: show the criteria, the scan box text and drop-down, the address
// text, the check marks and captions that follow the state (comboComp, comboSort, showHints,
// showRename, showPreview, showProgress, custOpt, the AutoScan toggle, ">List" / ">Skip"), empty
// the rename template and its hint, note the item list's width, and the printer's name as the
// hint of "Direct print".
void setDefaults(bool create, const std::string& fileName, ConfigTargets& targets,
                 ConfigContext& context, const std::function<void()>& loadLists = {});

// The criteria controls as SetDefaults leaves them: every attribute, name, extension,
// sub-directories, ignore case and "Or " on; directories, path, size and modified bounds and the
// regular expression off; the "Created" bounds keep their check marks; all eight date and time
// pickers show `now`; empty size fields get "0" and "999999999", both units KBytes.
void resetCriteria(ScanCriteria& criteria, const LocalDateTime& now);

}  // namespace kestrix
