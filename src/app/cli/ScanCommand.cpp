// `kestrix-cli scan`: parses nothing itself; runs the window's scan driver on the criteria and
// session options the arguments filled, and prints the item list.

#include "app/cli/ScanCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli/ConsoleInterface.h"
#include "core/base/DateTime.h"
#include "core/log/ActivityLog.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemList.h"
#include "core/scan/OutputFile.h"
#include "core/scan/ScanDriver.h"
#include "platform/LocaleText.h"
#include "platform/PosixFileSystem.h"

namespace kestrix::cli {

namespace {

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

void runScan(const ScanInvocation& run, ScanDriver& driver) {
    if (run.dirAll) {
        driver.dirAllCommand();
    } else {
        driver.scanCommand();
    }
}

// With --verbose the closing line has already come as the last status text.
void printClosingLine(const ScanDriver& driver, const ConsoleInterface& ui) {
    const bool alreadyShown = ui.verbose() && ui.status() == driver.closingLine();
    if (!driver.closingLine().empty() && !alreadyShown) {
        printLine(driver.closingLine());
    }
}

// --out: every hit goes to the output file as it is found ("Scan to File"), or, with --stats,
// the whole list is saved with its statistics once the scan is over.
int scanToOutputFile(ScanInvocation& run, ScanDriver& driver, ItemList& items, ActivityLog& log,
                     FileSystem& fs, ConsoleInterface& ui, const Clock& clock) {
    if (run.state.outFilePrompt && fs.exists(run.outFile)) {
        std::fprintf(stderr, "kestrix-cli: %s exists: give --append or --replace\n",
                     run.outFile.c_str());
        return ExitBadArguments;
    }
    OutputFile output(run.state, log, fs, ui, clock);
    const ChooseOutputFile options = [] { return true; };  // the options came from the arguments
    const std::string caption = "Kestrix " + run.state.version;
    bool written;
    if (run.wholeList) {
        runScan(run, driver);
        written =
            !ui.errorShown() && saveItemList(output, options, caption, items,
                                             run.criteria.scanArgument, run.state, log, ui) >= 0;
    } else {
        run.state.scanToFile = true;
        driver.setOutputFile(&output, options, caption);
        runScan(run, driver);
        written = items.empty();  // a file that could not be opened leaves "Scan cancelled"
    }
    // A file that could not be written was told on standard error and left as it was. The hits
    // it does not hold stay in the list, which here is standard output.
    written = written && !output.failed();
    if (!written && !ui.errorShown()) {
        std::vector<std::string> hits;
        for (const std::string& line : items.lines()) {
            if (isItemEntry(line, run.state.sortOutput))
                hits.push_back(line);
        }
        writeLines(hits, stdout);
    }
    printClosingLine(driver, ui);
    if (ui.errorShown()) {
        return ExitBadArguments;
    }
    return written ? ExitSuccess : ExitFailed;
}

}  // namespace

int runScanCommand(ScanInvocation& run, bool verbose) {
    // Showing each directory in the status bar is for a window; here only --verbose shows it.
    run.state.showProgress = verbose;
    run.state.numberSeparators = localeNumberSeparators();

    Clock clock;
    ActivityLog log(clock);
    if (verbose) {
        printLogLines(log);
    }
    ItemList items;
    items.setSorted(isSortedLayout(run.state.sortOutput));
    PosixFileSystem fs;
    ConsoleInterface ui(verbose);
    ScanDriver driver(run.state, run.criteria, items, log, fs, ui, clock);

    if (!run.outFile.empty()) {
        return scanToOutputFile(run, driver, items, log, fs, ui, clock);
    }

    // Errors of the scan (an invalid mask or expression) reach `ui` as error messages.
    runScan(run, driver);
    if (!writeLines(items.lines(), stdout)) {
        std::fprintf(stderr, "kestrix-cli: cannot write the item list: %s\n", std::strerror(errno));
        return ExitFailed;
    }
    printClosingLine(driver, ui);
    return ui.errorShown() ? ExitBadArguments : ExitSuccess;
}

}  // namespace kestrix::cli
