#pragma once

#include <cstddef>
#include <optional>

#include "core/fileops/FileOpsEnvironment.h"

namespace kestrix {

// To the trash (Delete), or for good (Purge).
enum class DeleteMode { Trash, Purge };

struct DeleteResult {
    BatchCounts counts;             // done: the entries deleted; visited: "Total"
    bool directoryVisited = false;  // the tree was refreshed
    std::ptrdiff_t focus = -1;      // the line focused afterwards, -1 for none
    std::size_t topLine = 0;        // the line to show at the top
};

// Deletes the selected entries, from the last line to the first, and their lines
// (DeleteSelectedItems). An empty list is told and nothing more happens (nothing returned).
// Each entry is confirmed per the check marks ("Purge " for any entry in Purge mode, "Delete "
// for a file or a directory as their marks say), sent to the trash or purged; one that cannot
// be is logged "Delete_Failed=" and asked about (Yes, Cancel, Yes to All). Where no trash is
// possible the entry stays: a Delete never turns into a purge. The summary begins "Detele=".
std::optional<DeleteResult> deleteSelectedItems(FileOpsEnvironment& env, DeleteMode mode);

}  // namespace kestrix
