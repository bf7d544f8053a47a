/*
 * Joins files into one output through the FileSystem reader and writer. inputsSameAsOutput refuses
 * an output that is one of the inputs before anything opens. joinFiles then copies each input in
 * order into a writer that holds the output until commit, counting bytes and files and asking pace
 * during each copy and after each input.
 */
#include "core/fileops/JoinFiles.h"

#include <optional>

namespace kestrix {

namespace {

// Sets the outcome and adds one message on a copy of the result, counts kept.
SplitJoinResult ended(SplitJoinResult result, SplitJoinOutcome outcome, std::string message) {
    result.outcome = outcome;
    result.messages.push_back(std::move(message));
    return result;
}

}  // namespace

std::vector<std::string> inputsSameAsOutput(FileSystem& fs, const std::vector<std::string>& inputs,
                                            const std::string& output) {
    // Looked up once; when no output exists, only an equal name matches. Each matching input gives
    // its own message, so an input named twice gives two.
    const std::optional<FileIdentity> target = fs.identity(output);
    std::vector<std::string> messages;
    for (const std::string& input : inputs)
        if (input == output || (target && fs.identity(input) == target))
            messages.emplace_back(JoinSameAsOutputText);
    return messages;
}

SplitJoinResult joinFiles(FileSystem& fs, const std::vector<std::string>& inputs,
                          const std::string& output, WriteMode mode, const SplitJoinPace& pace) {
    SplitJoinResult result;
    result.messages = inputsSameAsOutput(fs, inputs, output);
    if (!result.messages.empty()) {
        result.outcome = SplitJoinOutcome::Refused;
        return result;
    }
    std::string error;
    const auto out = fs.openForWriting(output, mode, TextEncoding::Utf8, error);
    if (!out)
        return ended(result, SplitJoinOutcome::Refused, "Cannot open: " + output);
    if (mode == WriteMode::Create)  // an output that takes an old file's place waits for the disk
        out->leaveSyncToKernel();
    const std::optional<FileIdentity> target = fs.identity(output);

    for (const std::string& name : inputs) {
        const auto input = fs.openForReading(name, error);
        if (!input)
            return ended(result, SplitJoinOutcome::Failed,
                         "Cannot open: " + name + " (" + error + ")");
        // Checked again on the open file: the name may lead elsewhere since it was looked at.
        if (target && input->identity() == *target)
            return ended(result, SplitJoinOutcome::Refused, JoinSameAsOutputText);
        // The counts before this input; the progress callback adds the bytes copied so far to
        // them.
        const SplitJoinCounts before = result.counts;
        bool goOn = true;
        const std::uint64_t copied = out->copyFrom(*input, input->size(), [&](std::uint64_t done) {
            result.counts.bytesRead = before.bytesRead + done;
            result.counts.bytesWritten = before.bytesWritten + done;
            goOn = !pace || pace(result.counts);
            return goOn;
        });
        if (!out->failure().empty())
            return ended(result, SplitJoinOutcome::Failed,
                         "Cannot write: " + output + " (" + out->failure() + ")");
        // A stop inside an input zeroes the counts and returns without commit.
        if (!goOn && copied < input->size()) {
            result.counts = {};
            result.outcome = SplitJoinOutcome::Stopped;
            return result;  // the output is dropped with `out`: as it was before
        }
        result.counts.bytesRead = before.bytesRead + copied;
        result.counts.bytesWritten = before.bytesWritten + copied;
        ++result.counts.filesRead;
        // pace is asked again after each whole input. A stop after the last input is not a stop:
        // the loop ends, the output is committed and the outcome is not set to Stopped.
        if (!goOn || (pace && !pace(result.counts))) {
            if (&name != &inputs.back())
                result.outcome = SplitJoinOutcome::Stopped;
            break;
        }
    }
    if (!out->commit())
        return ended(result, SplitJoinOutcome::Failed,
                     "Cannot write: " + output + " (" + out->failure() + ")");
    // Only a committed output counts as a written file.
    result.counts.filesWritten = 1;
    return result;
}

}  // namespace kestrix
