// `kestrix-cli scan`: parses nothing itself; runs the window's scan driver on the criteria and
// session options the arguments filled, and prints the item list.

#include "app/cli/ScanCommand.h"

#include <sys/uio.h>

#include <algorithm>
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

// Writes every piece, however much of them each call takes.
bool writeAll(int fd, std::vector<iovec>& pieces) {
    std::size_t first = 0;
    while (first < pieces.size()) {
        const ssize_t written =
            ::writev(fd, pieces.data() + first, static_cast<int>(pieces.size() - first));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        auto left = static_cast<std::size_t>(written);
        for (; first < pieces.size() && left >= pieces[first].iov_len; ++first)
            left -= pieces[first].iov_len;
        if (left > 0) {
            pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + left;
            pieces[first].iov_len -= left;
        }
    }
    return true;
}

// Every line and a line feed, handed to the kernel where they lie, some hundreds a call: the
// lines of a deep tree hold many megabytes, not worth a copy.
bool writeLines(const std::vector<std::string_view>& lines, std::FILE* out) {
    if (std::fflush(out) != 0)
        return false;
    static char lineFeed = '\n';
    constexpr std::size_t batchLines = 512;  // two pieces each, within IOV_MAX
    std::vector<iovec> batch;
    batch.reserve(2 * batchLines);
    for (std::size_t next = 0; next < lines.size();) {
        batch.clear();
        for (const std::size_t end = std::min(lines.size(), next + batchLines); next < end;
             ++next) {
            batch.push_back({const_cast<char*>(lines[next].data()), lines[next].size()});
            batch.push_back({&lineFeed, 1});
        }
        if (!writeAll(::fileno(out), batch))
            return false;
    }
    return true;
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
        std::vector<std::string_view> hits;
        for (const std::string_view line : items.lines()) {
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
