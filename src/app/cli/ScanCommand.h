#pragma once

#include "app/cli/CommandLine.h"

namespace kestrix::cli {

// `kestrix-cli scan`: runs the window's scan driver and prints the item list (or writes the
// output file). Returns the exit status.
int runScanCommand(ScanInvocation& run, bool verbose);

}  // namespace kestrix::cli
