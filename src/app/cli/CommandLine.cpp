#include "app/cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/cli/ChecksumOptions.h"
#include "app/cli/RenameOptions.h"
#include "app/cli/ScanOptions.h"
#include "app/cli/SplitJoinOptions.h"

namespace kestrix::cli {

std::optional<int> parseCommandLine(int argc, const char* const* argv,
                                    const std::string& workingDir, Invocation& out) {
    CLI::App app(
        "Finds files by criteria, renames them in batches, lists checksums, splits and joins "
        "files, from the shell.",
        "kestrix-cli");
    app.require_subcommand(1);

    std::vector<std::string> dirs;
    std::vector<std::string> paths;
    CLI::App* scan = addScanCommand(app, out.scan, dirs);
    CLI::App* rename = addRenameCommand(app, out.rename, paths);
    CLI::App* checksum = addChecksumCommand(app, out.checksum, paths);
    CLI::App* split = addSplitCommand(app, out.split);
    CLI::App* join = addJoinCommand(app, out.join);
    for (CLI::App* command : {&app, scan, rename, checksum, split, join}) {
        command->add_flag("-v,--verbose", out.verbose, "status and log lines on standard error");
    }

    try {
        app.parse(argc, argv);
        if (split->parsed()) {
            out.command = Command::Split;
        } else if (join->parsed()) {
            out.command = Command::Join;
        } else if (rename->parsed()) {
            out.command = Command::Rename;
            finishRename(out.rename, std::move(paths), workingDir);
        } else if (checksum->parsed()) {
            out.command = Command::Checksum;
            finishChecksum(out.checksum, std::move(paths), workingDir);
        } else {
            out.command = Command::Scan;
            finishScan(out.scan, std::move(dirs), workingDir);
        }
    } catch (const CLI::Success& help) {
        return app.exit(help);  // --help: the help of the command it follows
    } catch (const CLI::ParseError& error) {
        app.exit(error);  // the message and where to find help, on standard error
        return ExitBadArguments;
    }
    return std::nullopt;
}

}  // namespace kestrix::cli
