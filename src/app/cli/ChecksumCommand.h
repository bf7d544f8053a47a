#pragma once

#include "app/cli/CommandLine.h"

namespace kestrix::cli {

// `kestrix-cli checksum`: the checksum list of the paths on standard output or in the --out
// file, or the check of a list (--check); returns the exit status.
int runChecksumCommand(const ChecksumInvocation& run, bool verbose);

}  // namespace kestrix::cli
