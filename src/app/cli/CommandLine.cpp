#include "app/cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/cli/ScanOptions.h"

namespace kestrix::cli {

std::optional<int> parseCommandLine(int argc, const char* const* argv,
                                    const std::string& workingDir, Invocation& out) {
    CLI::App app("Finds files by criteria, from the shell.", "kestrix-cli");
    app.require_subcommand(1);

    std::vector<std::string> dirs;
    CLI::App* scan = addScanCommand(app, out.scan, dirs);
    for (CLI::App* command : {&app, scan}) {
        command->add_flag("-v,--verbose", out.verbose, "status and log lines on standard error");
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return app.exit(help);  // --help: the help of the command it follows
    } catch (const CLI::ParseError& error) {
        app.exit(error);  // the message and where to find help, on standard error
        return ExitBadArguments;
    }

    out.command = Command::Scan;
    finishScan(out.scan, std::move(dirs), workingDir);
    return std::nullopt;
}

}  // namespace kestrix::cli
