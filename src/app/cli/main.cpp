// kestrix-cli: the scan of the window, from the shell. Parses the arguments into the criteria
// and session options the window fills, runs the same scan driver, and prints the item list.

#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/cli/ConsoleInterface.h"
#include "core/base/DateTime.h"
#include "core/log/ActivityLog.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemList.h"
#include "core/scan/OutputFile.h"
#include "core/scan/ScanDriver.h"
#include "platform/LocaleText.h"
#include "platform/PosixFileSystem.h"
#include "platform/UserFolders.h"

namespace {

using namespace kestrix;

constexpr int ExitScanned = 0;
constexpr int ExitWriteFailed = 1;
constexpr int ExitBadArguments = 2;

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
bool writeLines(const std::vector<std::string>& lines, std::FILE* out) {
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

void runScan(const cli::Invocation& run, ScanDriver& driver) {
    if (run.dirAll) {
        driver.dirAllCommand();
    } else {
        driver.scanCommand();
    }
}

// With --verbose the closing line has already come as the last status text.
void printClosingLine(const cli::Invocation& run, const ScanDriver& driver,
                      const cli::ConsoleInterface& ui) {
    const bool alreadyShown = run.verbose && ui.status() == driver.closingLine();
    if (!driver.closingLine().empty() && !alreadyShown) {
        cli::printLine(driver.closingLine());
    }
}

// --out: every hit goes to the output file as it is found ("Scan to File"), or, with --stats,
// the whole list is saved with its statistics once the scan is over.
int scanToOutputFile(cli::Invocation& run, ScanDriver& driver, ItemList& items, ActivityLog& log,
                     FileSystem& fs, cli::ConsoleInterface& ui, const Clock& clock) {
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
    printClosingLine(run, driver, ui);
    if (ui.errorShown()) {
        return ExitBadArguments;
    }
    return written ? ExitScanned : ExitWriteFailed;
}

}  // namespace

int main(int argc, char** argv) {
    // The user's locale: the date format of headers, the separators of figures, and the
    // character set of files written without UTF-8.
    std::setlocale(LC_ALL, "");
    cli::Invocation run;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto problem = cli::parseArguments(args, workingFolder(), run)) {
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
    run.state.numberSeparators = localeNumberSeparators();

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

    if (!run.outFile.empty()) {
        return scanToOutputFile(run, driver, items, log, fs, ui, clock);
    }

    // Errors of the scan (an invalid mask or expression) reach `ui` as error messages.
    runScan(run, driver);
    if (!writeLines(items.lines(), stdout)) {
        std::fprintf(stderr, "kestrix-cli: cannot write the item list: %s\n", std::strerror(errno));
        return ExitWriteFailed;
    }
    printClosingLine(run, driver, ui);
    return ui.errorShown() ? ExitBadArguments : ExitScanned;
}
