#pragma once

#include "app/cli/CommandLine.h"

namespace kestrix::cli {

// `kestrix-cli split`: prints each part written, one a line; returns the exit status.
int runSplitCommand(const SplitInvocation& run, bool verbose);

// `kestrix-cli join`: returns the exit status.
int runJoinCommand(const JoinInvocation& run, bool verbose);

}  // namespace kestrix::cli
