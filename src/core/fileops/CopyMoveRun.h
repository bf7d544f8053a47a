#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/fileops/CopyMoveChoices.h"
#include "core/fileops/FileOpsEnvironment.h"

namespace kestrix {

enum class CopyMoveAction { Copy, Move };

// "Copy" or "Move": the word of the dialog's caption, the messages and the log lines.
std::string actionWord(CopyMoveAction action);

// The exact line that takes the place of a moved entry's line until the run ends.
inline constexpr const char* MovedLineMarker = ":[--moved--]";

// Shows the "Copy / Move" dialog for the action; its choices, or nothing when it was cancelled.
using CopyMoveDialog = std::function<std::optional<CopyMoveChoices>(CopyMoveAction)>;

struct CopyMoveResult {
    BatchCounts counts;        // done: the lines copied or moved; visited: "Total"
    std::int64_t skipped = 0;  // skipped as existing, or failed and passed over
    bool refreshTree = false;  // the window's tree must be read again, at the target
    bool targetCreated = false;
    bool gotoTarget = false;      // show the last target's folder in the window's tree
    std::string targetDirectory;  // with a trailing '/'
    std::string lastTarget;       // the last target path tried
    std::vector<std::pair<std::string, std::string>> done;  // source and target of each
    std::ptrdiff_t focus = -1;  // after a move: the line to focus, -1 for none
    std::size_t topLine = 0;    // after a move: the line to show at the top
};

// Copies or moves the selected lines into one folder (CopyMoveSelectedItems). An empty list is
// told and nothing more happens (nothing returned). Otherwise the dialog is asked (unless no
// line is selected), a missing target folder is offered to be created, and each selected line
// is renamed as the dialog says, confirmed per the rename check marks, skipped when "Skip
// existing files" finds its target, and copied or moved through the file system. An entry at
// the target is replaced only with "Replace existing files "; otherwise the copy takes the next
// free name by the rename collision rule ("a (0).txt"), so both stay. A moved line becomes the
// marker, and the markers go when the run ends. The summary is shown and logged; the tree is
// refreshed where the run touched what it shows.
std::optional<CopyMoveResult> copyMoveSelectedItems(FileOpsEnvironment& env, CopyMoveAction action,
                                                    const CopyMoveDialog& dialog);

}  // namespace kestrix
