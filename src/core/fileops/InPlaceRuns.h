#pragma once

#include <functional>
#include <optional>

#include "core/fileops/AttribChoices.h"
#include "core/fileops/FileOpsEnvironment.h"

namespace kestrix {

// How a run that changes entries in place went.
struct InPlaceResult {
    BatchCounts counts;        // done: the entries changed; visited: "Total"
    std::int64_t skipped = 0;  // failed entries after which the user went on
};

// Shows the "Set Attribute(s)" dialog; its choices, or nothing when it was cancelled.
using AttribDialog = std::function<std::optional<AttribChoices>()>;

// Sets the attributes and time stamps of the selected entries as the dialog says
// (AttribSelectedItems). The attribute bits are written for every entry, also when no group
// asks for a change; the modified time goes to two seconds, as the packed stamp keeps it, and a
// failure to set it alone is not told; the creation time cannot be set on Linux, so asking for
// it fails every entry with that reason. The item list's lines stay as they are; the tree is
// refreshed at the end.
InPlaceResult attribSelectedItems(FileOpsEnvironment& env, const AttribDialog& dialog);

// Cuts each selected file to zero bytes (EmptySelectedItems); anything but a regular file fails
// with "Empty failed for ". The lines keep their size fields; the tree is refreshed at the end.
InPlaceResult emptySelectedItems(FileOpsEnvironment& env);

}  // namespace kestrix
