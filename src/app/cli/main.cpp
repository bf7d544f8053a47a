// kestrix-cli: the scan of the window, from the shell. Parses the arguments into the criteria
// and session options the window fills, runs the same scan driver, and prints the item list.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/cli/ConsoleInterface.h"
#include "core/base/DateTime.h"
#include "core/log/ActivityLog.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemList.h"
#include "core/scan/ScanDriver.h"
#include "platform/PosixFileSystem.h"

namespace {

constexpr int ExitScanned = 0;
constexpr int ExitWriteFailed = 1;
constexpr int ExitBadArguments = 2;

// Every line and a line feed, in chunks of about a megabyte.
bool writeLines(const std::vector<std::string>& lines, std::FILE* out) {
    constexpr std::size_t chunkSize = std::size_t(1) << 20;
    std::string chunk;
    chunk.reserve(chunkSize + 4096);
    for (const std::string& line : lines) {
        chunk += line;
        chunk += '\n';
        if (chunk.size() >= chunkSize) {
            if (std::fwrite(chunk.data(), 1, chunk.size(), out) != chunk.size()) {
                return false;
            }
            chunk.clear();
        }
    }
    return std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size() && std::fflush(out) == 0;
}

std::string workingDirectory() {
    std::error_code error;
    std::filesystem::path cwd = std::filesystem::current_path(error);
    return error ? std::string("/") : cwd.native();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kestrix;

    cli::Invocation run;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto problem = cli::parseArguments(args, workingDirectory(), run)) {
        std::fprintf(stderr, "kestrix-cli: %s\nTry 'kestrix-cli --help' for more information.\n",
                     problem->c_str());
        return ExitBadArguments;
    }
    if (run.help) {
        std::fputs(cli::usageText(), stdout);
        return ExitScanned;
    }

    // Showing each directory in the status bar is for a window; here only --verbose shows it.
    run.state.showProgress = run.verbose;

    Clock clock;
    ActivityLog log(clock);
    if (run.verbose) {
        log.onChange = [&log](long long index) {
            if (index >= 0) {
                cli::printLine(log.lines()[std::size_t(index)]);
            }
        };
    }
    ItemList items;
    items.setSorted(isSortedLayout(run.state.sortOutput));
    PosixFileSystem fs;
    cli::ConsoleInterface ui(run.verbose);
    ScanDriver driver(run.state, run.criteria, items, log, fs, ui, clock);

    // Errors of the scan (an invalid mask or expression) reach `ui` as error messages.
    if (run.dirAll) {
        driver.dirAllCommand();
    } else {
        driver.scanCommand();
    }

    if (!writeLines(items.lines(), stdout)) {
        std::fprintf(stderr, "kestrix-cli: cannot write the item list: %s\n", std::strerror(errno));
        return ExitWriteFailed;
    }
    // With --verbose the closing line has already come as the last status text.
    bool alreadyShown = run.verbose && ui.status() == driver.closingLine();
    if (!driver.closingLine().empty() && !alreadyShown) {
        cli::printLine(driver.closingLine());
    }
    return ui.errorShown() ? ExitBadArguments : ExitScanned;
}
