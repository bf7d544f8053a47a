#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "app/cli/CommandLine.h"

namespace kestrix::cli {

// Adds `copy` and `move`: `--to DIR [--full-path] [--replace | --skip-existing] [--create]
// [--old TEXT --new TEXT] [--prefix TEXT] [--suffix TEXT] [--number before|after --start N
// --step N --zero-fill N [--separator TEXT]] PATH...`.
CLI::App* addCopyMoveCommand(CLI::App& app, const std::string& name, FileOpsInvocation& run);

// Adds `delete PATH...` (to the trash) and `purge [--yes] PATH...` (for good).
CLI::App* addDeleteCommand(CLI::App& app, const std::string& name, FileOpsInvocation& run);

// Adds `attrib [--set r,h,s,a] [--clear r,h,s,a] [--modified "YYYY-MM-DD hh:mm:ss"] PATH...`.
CLI::App* addAttribCommand(CLI::App& app, FileOpsInvocation& run);

// Adds `empty [--yes] PATH...`.
CLI::App* addEmptyCommand(CLI::App& app, FileOpsInvocation& run);

// Once the arguments are parsed: the paths and the target folder made absolute against
// `workingDir`.
void finishFileOps(FileOpsInvocation& run, const std::string& workingDir);

}  // namespace kestrix::cli
