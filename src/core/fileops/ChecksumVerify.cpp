/*
 * Checks a saved checksum list against the files it names. The list is read whole and parsed by
 * readChecksumList. Each entry is placed relative to the list's folder, then looked up, hashed
 * again and compared through the shared batch loop. The results gather in a VerifyOutcome, whose
 * counts make the totals line for the status bar and the log.
 */
#include "core/fileops/ChecksumVerify.h"

#include <algorithm>
#include <cctype>

#include "core/base/Digest.h"
#include "core/fileops/ChecksumListFile.h"

namespace kestrix {

namespace {

bool sameHex(std::string_view a, std::string_view b) {
    // Lengths must match first; letter case is then ignored on both sides, so "ABCD" matches
    // "abcd".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::string placedIn(const std::string& listFile, const std::string& path) {
    // An absolute name is kept. A relative one goes after the list's folder: list /data/sums.md5
    // and name sub/a.bin give /data/sub/a.bin. A list name with no slash leaves the name as it
    // stands.
    if (!path.empty() && path[0] == '/')
        return path;
    const std::size_t slash = listFile.rfind('/');
    return slash == std::string::npos ? path : listFile.substr(0, slash + 1) + path;
}

CheckResult checkOne(BatchEnvironment& env, FileSystem& fs, const ListedChecksum& entry,
                     const std::string& path) {
    // An entry that cannot be found is Missing and is not hashed.
    if (!fs.statEntry(path))
        return {entry.path, CheckStatus::Missing, {}};
    std::string error;
    // Polls Stop as the checksum command does; the caller tells a stopped hash from a read error
    // by the flag.
    const auto digest = digestFile(fs, path, entry.kind, error, [&env] {
        env.ui.processEvents();
        return !env.state.cancelStopEsc;
    });
    if (!digest)
        return {entry.path, CheckStatus::ReadError, error};
    // The result names the file as the list gave it, not by the placed path.
    return {
        entry.path, sameHex(*digest, entry.expected) ? CheckStatus::Ok : CheckStatus::Failed, {}};
}

}  // namespace

std::string checkStatusText(CheckStatus status) {
    switch (status) {
        case CheckStatus::Ok:
            return "OK";
        case CheckStatus::Failed:
            return "FAILED";
        case CheckStatus::Missing:
            return "MISSING";
        case CheckStatus::ReadError:
            return "READ ERROR";
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

std::int64_t VerifyOutcome::count(CheckStatus status) const {
    // Scans anew on each call, so verifyTotalsText scans the results four times.
    return std::count_if(results.begin(), results.end(),
                         [status](const CheckResult& result) { return result.status == status; });
}

bool VerifyOutcome::allWell() const {
    // An empty list with no bad lines and no Stop is all well, as 0 OK equals 0 results.
    return !stopped && badLines == 0 &&
           count(CheckStatus::Ok) == static_cast<std::int64_t>(results.size());
}

std::optional<VerifyOutcome> verifyChecksumList(BatchEnvironment& env, FileSystem& fs,
                                                const std::string& listFile, std::string& error) {
    std::string text;
    // When the list cannot be read, nothing is checked and no status or log line is written.
    if (!fs.readWholeFile(listFile, text)) {
        error = "Cannot read: " + listFile;
        return std::nullopt;
    }
    const ReadChecksumList list = readChecksumList(text);
    VerifyOutcome outcome;
    outcome.badLines = list.badLines;
    BatchCommand command;
    command.count = list.entries.size();
    command.progressKey = "Verify=";
    command.stoppedMessage = "Verify stopped at user request";
    command.work = [&](std::size_t item, bool) {
        const ListedChecksum& entry = list.entries[item];
        // checkOne runs to its end even when Stop cuts the hash short; the flag read after it
        // drops that result.
        CheckResult result = checkOne(env, fs, entry, placedIn(listFile, entry.path));
        if (env.state.cancelStopEsc)
            return ItemOutcome::Skipped;  // cut short by Stop: not checked
        outcome.results.push_back(std::move(result));
        return ItemOutcome::Done;
    };
    // Only the stopped flag is kept from the batch counts; the totals come from the results.
    outcome.stopped = runBatch(env, command).stopped;
    env.ui.setStatus(verifyTotalsText(outcome));
    // The log gets the same totals text, read back from the status bar after it was set.
    env.log.addLog(env.ui.status());
    return outcome;
}

std::string checkResultLine(const CheckResult& result) {
    // A name with a line break or a backslash is escaped as md5sum escapes it, so that each
    // result keeps to one line and a leading backslash always means the escaped form.
    const bool escape = needsEscape(result.path) || result.path.find('\\') != std::string::npos;
    // A path holding one backslash comes out with a leading backslash and that backslash doubled.
    std::string line = escape ? "\\" + escapedPath(result.path) : result.path;
    line += ": " + checkStatusText(result.status);
    // Only read errors carry a reason, as in "a.bin: READ ERROR (reason)".
    if (!result.reason.empty())
        line += " (" + result.reason + ")";
    return line;
}

std::string verifyTotalsText(const VerifyOutcome& outcome) {
    std::string text = "Checked " + std::to_string(outcome.results.size()) +
                       " files: " + std::to_string(outcome.count(CheckStatus::Ok)) + " OK, " +
                       std::to_string(outcome.count(CheckStatus::Failed)) + " FAILED, " +
                       std::to_string(outcome.count(CheckStatus::Missing)) + " MISSING, " +
                       std::to_string(outcome.count(CheckStatus::ReadError)) + " READ ERROR";
    // For example, 10 results with 8 OK, 1 FAILED and 1 MISSING, plus 2 bad lines, give "Checked
    // 10 files: 8 OK, 1 FAILED, 1 MISSING, 0 READ ERROR, 2 lines not understood".
    if (outcome.badLines > 0)
        text += ", " + std::to_string(outcome.badLines) + " lines not understood";
    return text;
}

}  // namespace kestrix
