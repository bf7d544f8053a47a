#pragma once

#include "app/cli/CommandLine.h"

namespace kestrix::cli {

// Runs `copy`, `move`, `delete`, `purge`, `attrib` or `empty` over item lines made from the paths,
// through the window's own runs. Nobody is there to answer: --yes answers Yes to All where the
// window asks before it touches an entry (here: Purge and Empty, which cannot be undone) and
// --create the question whether to make a missing target folder; without them the run refuses
// there and the exit status is 2. A failure is told on standard error with its reason and the
// run goes on (status 1). `copy` and `move` print SOURCE<TAB>TARGET for each entry done.
int runFileOpsCommand(Command command, const FileOpsInvocation& run, bool verbose);

}  // namespace kestrix::cli
