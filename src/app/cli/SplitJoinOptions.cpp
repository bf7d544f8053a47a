/*
 * Registers the split and join subcommands on a CLI11 app. Each option's callback writes straight
 * into the invocation struct captured by reference, so that struct must outlive the parse.
 * parsePartSize turns the --size text into a byte count for split.
 */
#include "app/cli/SplitJoinOptions.h"

#include <limits>

#include "app/cli/OptionHelpers.h"

namespace kestrix::cli {

// A trailing K, M or G, in either case, becomes a left shift of 10, 20 or 30 bits and is cut off
// before the digits are read, so "4k" gives 4 << 10 = 4096.
std::optional<std::uint64_t> parsePartSize(std::string_view text) {
    int shift = 0;
    if (!text.empty()) {
        switch (asciiUpper(text.back())) {
            case 'K':
                shift = 10;
                break;
            case 'M':
                shift = 20;
                break;
            case 'G':
                shift = 30;
                break;
            default:
                break;
        }
    }
    if (shift != 0)
        text.remove_suffix(1);
    std::uint64_t count = 0;
    // Zero is refused, and so is any count whose shift would lose high bits: with G, a count above
    // (2^64 - 1) >> 30 fails rather than wrapping.
    if (!parseWhole(text, count) || count == 0 ||
        count > (std::numeric_limits<std::uint64_t>::max() >> shift))
        return std::nullopt;
    return count << shift;
}

CLI::App* addSplitCommand(CLI::App& app, SplitInvocation& run) {
    CLI::App* split = app.add_subcommand(
        "split", "Split FILE into numbered parts beside it (FILE.000001.ext, ...).");
    addValueOption(*split, "--size", "N[K|M|G]",
                   "the largest part, in bytes or in K, M or G of 1024, 1024^2, 1024^3",
                   [&run](const std::string& value) -> Problem {
                       const std::optional<std::uint64_t> size = parsePartSize(value);
                       if (!size)
                           return "a whole number of at least 1, with K, M or G after it or not";
                       run.maxPartBytes = *size;
                       return {};
                   })
        ->required();
    addSwitch(*split, "--replace", "write over parts that are already there",
              [&run] { run.replace = true; });
    split->add_option("FILE", run.source, "the file to split")->required();
    return split;
}

CLI::App* addJoinCommand(CLI::App& app, JoinInvocation& run) {
    CLI::App* join =
        app.add_subcommand("join", "Join the PARTs, in the order given, into one file.");
    addValueOption(*join, "--out", "FILE",
                   "the joined file; an existing FILE is refused unless --append or\n"
                   "--replace is given; when anything fails, FILE is left as it was",
                   [&run](const std::string& value) -> Problem {
                       if (value.empty())
                           return "--out names a file";
                       run.output = value;
                       return {};
                   })
        ->required();
    // Both switches write the same mode field, and excludes makes CLI11 refuse a command line that
    // gives both.
    CLI::Option* replace = addSwitch(*join, "--replace", "write an existing FILE anew",
                                     [&run] { run.mode = WriteMode::Replace; });
    CLI::Option* append = addSwitch(*join, "--append", "add to the end of an existing FILE",
                                    [&run] { run.mode = WriteMode::Append; });
    replace->excludes(append);
    // The PART paths are kept in the order typed, which is the order they are joined in.
    addPaths(*join, "PART", "the files to join", run.inputs);
    return join;
}

}  // namespace kestrix::cli
