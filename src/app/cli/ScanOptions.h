#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "app/cli/CommandLine.h"

namespace kestrix::cli {

// Adds the subcommand `scan [options] [DIR...]` (a DIR, or --include-list) to `app`; its
// options fill `run`, its directories `dirs` (as given).
CLI::App* addScanCommand(CLI::App& app, ScanInvocation& run, std::vector<std::string>& dirs);

// Once the arguments are parsed: makes the paths absolute against `workingDir` and chooses the
// start folders (one folder, or several in the order given, as the include list is scanned).
void finishScan(ScanInvocation& run, std::vector<std::string> dirs, const std::string& workingDir);

}  // namespace kestrix::cli
