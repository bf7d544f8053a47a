#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestrix {

// The four counters that a split or a join shows while it runs (64-bit: parts and files past
// 4 GiB are ordinary).
struct SplitJoinCounts {
    std::uint64_t filesRead = 0;
    std::uint64_t bytesRead = 0;
    std::uint64_t filesWritten = 0;
    std::uint64_t bytesWritten = 0;
};

// Called between chunks and after each file or part with the counts so far, so that they show,
// events run and Stop works inside a large file; false stops the run there.
using SplitJoinPace = std::function<bool(const SplitJoinCounts&)>;

enum class SplitJoinOutcome {
    Done,
    Stopped,  // by the pace: what was complete stays, nothing half-written does
    Refused,  // nothing was written: the run did not start
    Failed,   // a file could not be opened, read or written; `messages` says which
};

struct SplitJoinResult {
    SplitJoinOutcome outcome = SplitJoinOutcome::Done;
    SplitJoinCounts counts;
    std::vector<std::string> parts;     // split: the parts written, in order
    std::vector<std::string> messages;  // what to tell the user, one message each
};

}  // namespace kestrix
