#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "app/cli/CommandLine.h"

namespace kestrix::cli {

// Adds the subcommand `rename [rule options] PATH...` to `app`; its options fill `run.rules`,
// its paths `paths` (as given).
CLI::App* addRenameCommand(CLI::App& app, RenameInvocation& run, std::vector<std::string>& paths);

// Once the arguments are parsed: refuses the rules the dialog's OK refuses (throwing
// CLI::ValidationError with the dialog's message) and makes the paths absolute against
// `workingDir`.
void finishRename(RenameInvocation& run, std::vector<std::string> paths,
                  const std::string& workingDir);

}  // namespace kestrix::cli
