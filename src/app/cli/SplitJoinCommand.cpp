// `kestrix-cli split` and `join`: the dialog's split and join, without the questions: what the
// dialog would ask about is refused unless the command line allows it.

#include "app/cli/SplitJoinCommand.h"

#include <cstdio>
#include <string>

#include "app/cli/ConsoleInterface.h"
#include "core/fileops/JoinFiles.h"
#include "core/fileops/SplitFile.h"
#include "platform/PosixFileSystem.h"

namespace kestrix::cli {

namespace {

// The dialog's four counters, on standard error.
void printCounts(const SplitJoinCounts& counts) {
    // All four counters are joined into one line and passed to printLine.
    printLine("Files read=" + std::to_string(counts.filesRead) +
              " Bytes read=" + std::to_string(counts.bytesRead) +
              " Files written=" + std::to_string(counts.filesWritten) +
              " Bytes written=" + std::to_string(counts.bytesWritten));
}

// Messages are printed first, then the counters (with --verbose only). Done maps to ExitSuccess,
// Refused to ExitBadArguments, and Stopped, Failed or any other value to ExitFailed.
int statusOf(const SplitJoinResult& result, bool verbose) {
    for (const std::string& message : result.messages)
        printLine("kestrix-cli: " + message);
    if (verbose)
        printCounts(result.counts);
    switch (result.outcome) {
        case SplitJoinOutcome::Done:
            return ExitSuccess;
        case SplitJoinOutcome::Refused:
            return ExitBadArguments;
        case SplitJoinOutcome::Stopped:
        case SplitJoinOutcome::Failed:
            break;
    }
    return ExitFailed;
}

}  // namespace

int runSplitCommand(const SplitInvocation& run, bool verbose) {
    PosixFileSystem fs;
    // Receives the part files that already exist. Without --replace each one is reported and false
    // is returned, which refuses the split.
    const auto mayReplace = [&run](const std::vector<std::string>& existing) {
        if (!run.replace)
            for (const std::string& part : existing)
                printLine("kestrix-cli: " + part + " exists: give --replace");
        return run.replace;
    };
    const SplitJoinResult result = splitFile(fs, run.source, run.maxPartBytes, mayReplace, nullptr);
    // The part names go to standard output one per line, whatever the outcome, and are flushed
    // before the status is worked out.
    for (const std::string& part : result.parts) {
        std::fwrite(part.data(), 1, part.size(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
    return statusOf(result, verbose);
}

int runJoinCommand(const JoinInvocation& run, bool verbose) {
    PosixFileSystem fs;
    // Only Create mode refuses an existing output; Append and Replace go straight to joinFiles.
    if (run.mode == WriteMode::Create && fs.exists(run.output)) {
        printLine("kestrix-cli: " + run.output + " exists: give --append or --replace");
        return ExitBadArguments;
    }
    return statusOf(joinFiles(fs, run.inputs, run.output, run.mode, nullptr), verbose);
}

}  // namespace kestrix::cli
