/*
 * Splits one file into numbered parts of at most maxPartBytes, named by partName. The part count
 * comes from the size at opening, and parts already there are offered to mayReplace before any
 * part is written. Each part is copied from the single open input and committed on its own, so the
 * parts written so far stay if a later one fails or stops.
 */
#include "core/fileops/SplitFile.h"

#include <algorithm>

#include "core/fileops/SplitJoinNames.h"

namespace kestrix {

namespace {

std::uint64_t partCount(std::uint64_t size, std::uint64_t maxPartBytes) {
    // Rounds up: 10 bytes at 4 per part give 3 parts. An empty file still gives one empty part.
    return size == 0 ? 1 : (size + maxPartBytes - 1) / maxPartBytes;
}

std::vector<std::string> existingParts(FileSystem& fs, const std::string& source,
                                       std::uint64_t count) {
    std::vector<std::string> existing;
    for (std::uint64_t number = 1; number <= count; ++number)
        if (fs.exists(partName(source, number)))
            existing.push_back(partName(source, number));
    return existing;
}

SplitJoinResult ended(SplitJoinResult result, SplitJoinOutcome outcome, std::string message) {
    result.outcome = outcome;
    if (!message.empty())
        result.messages.push_back(std::move(message));
    return result;
}

}  // namespace

SplitJoinResult splitFile(FileSystem& fs, const std::string& source, std::uint64_t maxPartBytes,
                          const ReplaceExistingParts& mayReplace, const SplitJoinPace& pace) {
    SplitJoinResult result;
    std::string error;
    const auto input = fs.openForReading(source, error);
    if (!input)
        return ended(result, SplitJoinOutcome::Failed,
                     "Cannot open: " + source + " (" + error + ")");

    const std::uint64_t parts = partCount(input->size(), maxPartBytes);
    const std::vector<std::string> existing = existingParts(fs, source, parts);
    // A refusal returns with no message and nothing written.
    if (!existing.empty() && !mayReplace(existing))
        return ended(result, SplitJoinOutcome::Refused, {});
    // One mode serves all parts: if any part existed, every part opens with Replace.
    const WriteMode mode = existing.empty() ? WriteMode::Create : WriteMode::Replace;

    result.counts.filesRead = 1;
    for (std::uint64_t number = 1; number <= parts; ++number) {
        const std::string name = partName(source, number);
        const auto part = fs.openForWriting(name, mode, TextEncoding::Utf8, error);
        if (!part)
            return ended(result, SplitJoinOutcome::Failed,
                         "Cannot create: " + name + " (" + error + ")");
        if (mode == WriteMode::Create)  // a part that takes an old file's place waits for the disk
            part->leaveSyncToKernel();
        const std::uint64_t before = result.counts.bytesRead;
        // Example: 10 bytes at 4 per part: the parts want 4, 4, then 10 - 8 = 2.
        const std::uint64_t wanted = std::min(maxPartBytes, input->size() - before);
        bool goOn = true;
        const std::uint64_t copied = part->copyFrom(*input, wanted, [&](std::uint64_t done) {
            // Read and written bytes move together; before is what the earlier parts took.
            result.counts.bytesRead = result.counts.bytesWritten = before + done;
            goOn = !pace || pace(result.counts);
            return goOn;
        });
        if (!goOn && copied < wanted) {
            // Stopped inside the part: it is dropped, never left cut short.
            result.counts.bytesRead = result.counts.bytesWritten = before;
            return ended(result, SplitJoinOutcome::Stopped, {});
        }
        if (!part->commit())
            return ended(result, SplitJoinOutcome::Failed,
                         "Cannot write: " + name + " (" + part->failure() + ")");
        result.counts.bytesRead = result.counts.bytesWritten = before + copied;
        // filesWritten is the number of the last committed part.
        result.counts.filesWritten = number;
        result.parts.push_back(name);
        if (copied < wanted)
            break;  // the source shrank since it was opened: what it held is split
        // pace is asked again after each committed part. A stop after the last part is not a stop.
        if (!(goOn && (!pace || pace(result.counts))) && number < parts)
            return ended(result, SplitJoinOutcome::Stopped, {});
    }
    return result;
}

}  // namespace kestrix
