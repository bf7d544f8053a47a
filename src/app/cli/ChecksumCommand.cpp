// `kestrix-cli checksum`: the window's checksum list over the given paths, and the check of a
// list read back.

#include "app/cli/ChecksumCommand.h"

#include <cstdio>

#include "app/cli/ConsoleInterface.h"
#include "core/base/DateTime.h"
#include "core/config/SessionState.h"
#include "core/fileops/ChecksumKind.h"
#include "core/fileops/ChecksumListFile.h"
#include "core/fileops/ChecksumRun.h"
#include "core/fileops/ChecksumVerify.h"
#include "core/log/ActivityLog.h"
#include "platform/PosixFileSystem.h"

namespace kestrix::cli {

namespace {

// The saved list ends its lines with CR LF; on standard output, as every line of this program
// there, they end with a line feed alone.
std::string withLineFeeds(std::string text) {
    // The search resumes where the CR was erased; that position now holds the LF, so it moves on,
    // e.g. "A=x\r\nB=y\r\n" becomes "A=x\nB=y\n". A CR not followed by LF is kept.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

// False on a short write or a failed flush; the callers turn that into `ExitFailed`.
bool writeOut(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

int makeList(BatchEnvironment& env, FileSystem& fs, const ChecksumInvocation& run) {
    // Checked before any hashing, so a refused `--out` leaves nothing done, as `ExitBadArguments`
    // promises.
    if (!run.outFile.empty() && !run.replace && fs.exists(run.outFile)) {
        printLine("kestrix-cli: " + run.outFile + " exists: give --replace");
        return ExitBadArguments;
    }
    const ChecksumOutcome outcome = computeChecksums(env, fs, *run.kind, run.paths);
    // Each file that failed is told on standard error with its reason, apart from the list itself.
    for (const ChecksumPair& pair : outcome.pairs)
        if (!pair.error.empty())
            printLine(
                withReason(checksumTexts(*run.kind).name + " failed for " + pair.path, pair.error));
    bool written = true;
    if (run.outFile.empty()) {
        written = writeOut(withLineFeeds(checksumListText(outcome.pairs)));
    } else {
        std::string error;
        // Without `--replace` the save uses `WriteMode::Create`.
        written = saveChecksumList(fs, run.outFile, outcome.pairs,
                                   run.replace ? WriteMode::Replace : WriteMode::Create, error);
        if (!written)
            printLine(withReason("Cannot write: " + run.outFile, error));
    }
    // The summary is reported even when writing failed, so `runChecksumCommand` still has a status
    // to print.
    reportChecksums(env, *run.kind, outcome);
    // Any unreadable file or failed write gives `ExitFailed`, e.g. three paths with one unreadable
    // give 1.
    return written && outcome.unreadable == 0 ? ExitSuccess : ExitFailed;
}

int checkList(BatchEnvironment& env, FileSystem& fs, const ChecksumInvocation& run) {
    std::string error;
    const std::optional<VerifyOutcome> outcome = verifyChecksumList(env, fs, run.checkFile, error);
    // A list that cannot be read back gives no outcome; that counts as bad arguments, with nothing
    // on standard output.
    if (!outcome) {
        printLine("kestrix-cli: " + error);
        return ExitBadArguments;
    }
    std::string out;
    // The result lines are collected first and written in one call, so a failed write is caught
    // once.
    for (const CheckResult& result : outcome->results)
        out += checkResultLine(result) + "\n";
    const bool written = writeOut(out);
    return written && outcome->allWell() ? ExitSuccess : ExitFailed;
}

}  // namespace

int runChecksumCommand(const ChecksumInvocation& run, bool verbose) {
    PosixFileSystem fs;
    Clock clock;
    SessionState state;
    ActivityLog log(clock);
    // The log is hooked before any work, so every line it gets reaches standard error.
    if (verbose)
        printLogLines(log);
    ConsoleInterface ui(verbose);
    BatchEnvironment env{state, ui, log, clock};
    const int status = run.checkFile.empty() ? makeList(env, fs, run) : checkList(env, fs, run);
    // Verbose runs already printed each status in `setStatus`; bad-argument runs did nothing to
    // sum up.
    if (!verbose && status != ExitBadArguments)
        printLine(ui.status());  // the summary, as the window's status bar shows it
    return status;
}

}  // namespace kestrix::cli
