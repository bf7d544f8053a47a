/*
 * Turns the program's arguments into an `Invocation`. It builds one CLI11 app that holds every
 * subcommand, each writing into its own part of `out`, and requires exactly one subcommand. After
 * a single parse it finds which subcommand was parsed, records its `Command` and runs that
 * command's finish step, which validates the arguments and makes paths absolute. Help and parse
 * errors end the run with an exit status; otherwise nothing is returned.
 */
#include "app/cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <utility>

#include "app/cli/ChecksumOptions.h"
#include "app/cli/FileOpsOptions.h"
#include "app/cli/RenameOptions.h"
#include "app/cli/ScanOptions.h"
#include "app/cli/SplitJoinOptions.h"

namespace kestrix::cli {

std::optional<int> parseCommandLine(int argc, const char* const* argv,
                                    const std::string& workingDir, Invocation& out) {
    CLI::App app(
        "Finds files by criteria, renames them in batches, copies, moves, deletes and changes "
        "them, lists checksums, splits and joins files, from the shell.",
        "kestrix-cli");
    app.require_subcommand(1);

    std::vector<std::string> dirs;
    // Rename and checksum share one `paths` vector; only one subcommand can parse, so only its
    // PATHs ever land there.
    std::vector<std::string> paths;
    CLI::App* scan = addScanCommand(app, out.scan, dirs);
    CLI::App* rename = addRenameCommand(app, out.rename, paths);
    CLI::App* checksum = addChecksumCommand(app, out.checksum, paths);
    CLI::App* split = addSplitCommand(app, out.split);
    CLI::App* join = addJoinCommand(app, out.join);
    // A table of the six file operations, so the one parsed is found in a single search and mapped
    // to its `Command`. All six fill the same `out.fileOps`.
    const std::pair<CLI::App*, Command> fileOps[] = {
        {addCopyMoveCommand(app, "copy", out.fileOps), Command::Copy},
        {addCopyMoveCommand(app, "move", out.fileOps), Command::Move},
        {addDeleteCommand(app, "delete", out.fileOps), Command::Delete},
        {addDeleteCommand(app, "purge", out.fileOps), Command::Purge},
        {addAttribCommand(app, out.fileOps), Command::Attrib},
        {addEmptyCommand(app, out.fileOps), Command::Empty},
    };
    for (const auto& [command, kind] : fileOps)
        command->add_flag("-v,--verbose", out.verbose, "status and log lines on standard error");
    // The same flag is added to the top app and to each subcommand, all bound to `out.verbose`, so
    // `-v` works before or after the subcommand name.
    for (CLI::App* command : {&app, scan, rename, checksum, split, join}) {
        command->add_flag("-v,--verbose", out.verbose, "status and log lines on standard error");
    }

    try {
        app.parse(argc, argv);
        // Split and join need no finish step here; their fields are complete after parsing.
        const auto parsedFileOp =
            std::find_if(std::begin(fileOps), std::end(fileOps),
                         [](const auto& entry) { return entry.first->parsed(); });
        if (parsedFileOp != std::end(fileOps)) {
            out.command = parsedFileOp->second;
            finishFileOps(out.fileOps, workingDir);
        } else if (split->parsed()) {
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
            // Since exactly one subcommand is required, reaching this branch means `scan` was the
            // one parsed.
            out.command = Command::Scan;
            finishScan(out.scan, std::move(dirs), workingDir);
        }
    } catch (const CLI::Success& help) {
        // `app.exit` prints the help and returns its status, which becomes the run's exit status.
        return app.exit(help);  // --help: the help of the command it follows
    } catch (const CLI::ParseError& error) {
        // The status `app.exit` returns is ignored; every parse or validation error, including the
        // ones the finish steps throw, ends with `ExitBadArguments`.
        app.exit(error);  // the message and where to find help, on standard error
        return ExitBadArguments;
    }
    return std::nullopt;
}

}  // namespace kestrix::cli
