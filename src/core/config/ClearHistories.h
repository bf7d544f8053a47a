#pragma once

#include "core/config/ConfigTargets.h"
#include "core/config/ConfigValues.h"

namespace kestrix {

// The configuration dialog's three "Clear" buttons. They act at once; Cancel does not undo them.
// Where the settings file changes it is written whole; a failed write shows "Cannot access: " +
// its name and leaves the old file as it was.

// Empties the bookmarks and removes every stored bookmark from the settings file (unless it is
// disabled; a missing file is told as its name + " - file not found").
void clearBookmarks(ConfigTargets& targets, ConfigContext& context);

// Empties the address history; the file keeps it until the history is next saved.
void clearAddresses(ConfigTargets& targets, ConfigContext& context);

// Empties the dialog's scan drop-down (the main box follows at "OK") and removes the stored
// scan history from an existing settings file (unless it is disabled).
void clearScanHistory(ConfigValues& values, ConfigTargets& targets, ConfigContext& context);

}  // namespace kestrix
