/*
 * Hashes a list of paths into checksum pairs through the shared batch loop, gathers those paths
 * from the selected item lines, and writes the status bar and log lines for the result. The
 * batch's work callback fills the outcome in place. The Stop flag in env.state decides whether a
 * failed digest is dropped as a skipped item or recorded with the failure text.
 */
#include "core/fileops/ChecksumRun.h"

#include "core/base/DateTime.h"
#include "core/fileops/ChecksumKind.h"

namespace kestrix {

ChecksumOutcome computeChecksums(BatchEnvironment& env, FileSystem& fs, DigestKind kind,
                                 const std::vector<std::string>& paths) {
    const ChecksumTexts& texts = checksumTexts(kind);
    ChecksumOutcome outcome;
    // Passed to digestFile and called between blocks; a false result makes it give up the file.
    const auto keepGoing = [&env] {
        env.ui.processEvents();  // Stop and Esc arrive here, between blocks of a long file
        return !env.state.cancelStopEsc;
    };
    BatchCommand command;
    command.count = paths.size();
    // For CRC32 this is "CRC32=".
    command.progressKey = texts.name + "=";
    command.stoppedMessage = texts.name + " stopped at user request";
    command.work = [&](std::size_t item, bool) {
        std::string error;
        const auto digest = digestFile(fs, paths[item], kind, error, keepGoing);
        // A digest that failed while Stop is set was cut short, not unreadable, so nothing is
        // recorded for it.
        if (!digest && env.state.cancelStopEsc)
            return ItemOutcome::Skipped;
        if (!digest)
            ++outcome.unreadable;
        // The pair keeps the reader's error only when the digest failed; a digest leaves the error
        // empty.
        outcome.pairs.push_back(
            {digest.value_or(texts.failureText), paths[item], digest ? std::string() : error});
        return ItemOutcome::Done;
    };
    // Only the stopped flag and the time come from the batch loop; the pairs were already filled
    // through the captured outcome.
    const BatchCounts counts = runBatch(env, command);
    outcome.stopped = counts.stopped;
    outcome.elapsedMs = counts.elapsedMs;
    return outcome;
}

ChecksumOutcome checksumCommand(BatchEnvironment& env, FileSystem& fs, DigestKind kind,
                                const ItemList& items, Layout layout) {
    ChecksumOutcome outcome;
    if (items.empty()) {
        // The Stop flag is cleared although no batch runs. The report below still goes out, with 0
        // files and a zero time.
        env.state.cancelStopEsc = false;
        env.ui.showMessage(MessageKind::Information, "No items selected");
    } else {
        std::vector<std::string> paths;
        paths.reserve(items.selectedCount());
        // Paths are taken in list order, from the selected lines only.
        for (std::size_t line = 0; line < items.size(); ++line)
            if (items.isSelected(line))
                paths.push_back(getItemListFilename(items.line(line), layout));
        outcome = computeChecksums(env, fs, kind, paths);
    }
    reportChecksums(env, kind, outcome);
    return outcome;
}

void reportChecksums(BatchEnvironment& env, DigestKind kind, const ChecksumOutcome& outcome) {
    const std::string& name = checksumTexts(kind).name;
    const std::string count = std::to_string(outcome.pairs.size());
    // n counts every pair, failure texts included.
    env.ui.setStatus(name + " calculated for " + count +
                     " files, Time=" + formatElapsed(outcome.elapsedMs));
    // Reads the status back right after setting it, so these two lines must stay in this order.
    env.log.addLog(env.log.logStopwatch() ? env.ui.status() : name + " " + count + " items");
}

}  // namespace kestrix
