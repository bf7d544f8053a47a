#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/FileSystem.h"
#include "core/batch/BatchRun.h"
#include "core/config/ConfirmOptions.h"
#include "core/rename/RenameRules.h"
#include "core/rename/RenameTemplate.h"
#include "core/scan/ItemList.h"

namespace kestrix {

// What a rename run works on.
struct RenameEnvironment {
    BatchEnvironment batch;
    FileSystem& fs;
    ItemList& items;
    Layout layout;
    TemplateSources sources;
    ConfirmOptions confirm;  // "Confirm Rename file(s)" and "Confirm Rename directory"
};

struct RenameRunResult {
    BatchCounts counts;                     // visited: the "Total"; done: the lines renamed
    bool directoryVisited = false;          // the folder tree must be refreshed
    std::vector<std::size_t> renamedLines;  // for the list's width bookkeeping
};

// Renames `from` to `to` (full paths) and, on success, puts the new name in line `line`, whose
// other fields stay as they are (RenameFromItemList). Never replaces an entry at `to`: when one
// appears there after `to` was chosen, the collision suffix is applied again and the entry is
// renamed to that name. A failure logs "Rename_Failed=FROM into=TO" and leaves the line and the
// disk as they were; success logs "Renamed=FROM into=TO" with "Log all commands". `reason`
// receives the system's reason for a failure.
bool renameFromItemList(RenameEnvironment& env, std::size_t line, const std::string& from,
                        const std::string& to, std::string& reason);

// The "Rename" run over the selected lines (BatchRename with "Rename"): each line's target is
// evaluated when its turn comes (so names earlier lines took count), given a suffix while an
// entry is at it, confirmed per the check marks, and renamed. A line whose new name cannot be
// used fails with its reason, never tried. Throws ScanError as computeRenameTarget does, before
// anything is renamed; a find expression that hits PCRE2's limits on one name fails that line.
// The caller reports the end with reportBatchRename.
RenameRunResult batchRename(RenameEnvironment& env, const RenameRules& rules);

// The end of a batch rename (RenameSelectedItems): "Rename=DONE Total=VISITED Time=hh:mm:ss.zzz"
// in the status bar, logged as it is with "Log Stopwatch", else "Rename DONE items". `counts`
// are the last run's (the preview's visited count when the rename itself did not run).
void reportBatchRename(BatchEnvironment& env, const BatchCounts& counts);

// The rename bar's modes: a template for every selected line, or one literal new name.
enum class RenameBarMode { Template, Rename };

// The rename bar's run (Enter in its field). "Template" expands `text` for every selected line
// (an empty template leaves no name, so each line is refused); "Rename" gives the one selected
// line the name `text` in its own folder, and refuses more than one selected line with "Select
// one single item to rename." and the stop warning. Cancel in a confirmation skips only that
// line. The caller reports the end with reportRenameBar.
RenameRunResult renameBarRun(RenameEnvironment& env, RenameBarMode mode, const std::string& text,
                             std::int64_t startNumber, std::int64_t increment);

// The end of a rename bar run: "Rename=DONE Time=hh:mm:ss.zzz" in the status bar; logged
// "Rename=DONE", then the status with "Log Stopwatch", else "Rename DONE items".
void reportRenameBar(BatchEnvironment& env, const BatchCounts& counts);

}  // namespace kestrix
