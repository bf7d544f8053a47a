#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/cli/CommandLine.h"

namespace kestrix::cli {

// Adds `split --size N[K|M|G] [--replace] FILE`.
CLI::App* addSplitCommand(CLI::App& app, SplitInvocation& run);

// Adds `join --out FILE [--replace | --append] PART...`.
CLI::App* addJoinCommand(CLI::App& app, JoinInvocation& run);

// "N", "NK", "NM" or "NG" (a kilobyte is 1024 bytes) as a byte count of at least 1; nothing when
// the text is no such size or does not fit 64 bits.
std::optional<std::uint64_t> parsePartSize(std::string_view text);

}  // namespace kestrix::cli
