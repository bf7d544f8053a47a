#pragma once

#include "app/cli/CommandLine.h"

namespace kestrix::cli {

// `kestrix-cli rename`: one item line per path, then the plan (the preview) or the batch rename
// with confirmations off. Prints "old TAB new" per changed item; returns the exit status.
int runRenameCommand(const RenameInvocation& run, bool verbose);

}  // namespace kestrix::cli
