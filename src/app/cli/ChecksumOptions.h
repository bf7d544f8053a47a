#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "app/cli/CommandLine.h"

namespace kestrix::cli {

// Adds the subcommand `checksum --crc32|--md5|--sha256 [--out FILE [--replace]] PATH...` and
// `checksum --check FILE` to `app`; its paths go to `paths` (as given).
CLI::App* addChecksumCommand(CLI::App& app, ChecksumInvocation& run,
                             std::vector<std::string>& paths);

// Once the arguments are parsed: refuses a run with neither an algorithm nor --check, or with
// no PATH to hash, and makes the paths absolute against `workingDir`.
void finishChecksum(ChecksumInvocation& run, std::vector<std::string> paths,
                    const std::string& workingDir);

}  // namespace kestrix::cli
