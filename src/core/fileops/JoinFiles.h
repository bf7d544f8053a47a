#pragma once

#include <string>
#include <vector>

#include "core/base/FileSystem.h"
#include "core/fileops/SplitJoinCounts.h"

namespace kestrix {

// The refusal of an output that is one of the inputs.
inline constexpr const char* JoinSameAsOutputText =
    "File to join cannot be the same as output file";

// One refusal for each input that is the output: by name, or as the same file (a hard link,
// another path to it, a link leading to it).
std::vector<std::string> inputsSameAsOutput(FileSystem& fs, const std::vector<std::string>& inputs,
                                            const std::string& output);

// Joins `inputs`, in the order given, into `output`: written anew (Create: nothing may stand
// there; Replace) or added to its end (Append). An output that is one of the inputs, by name or
// by being the same file (a hard link, another path to it, a link leading to it), is refused
// with one message per such input and nothing is written. The output is written whole: a
// failure leaves it as it was; a stop between inputs keeps the inputs joined so far, a stop
// inside an input keeps nothing.
SplitJoinResult joinFiles(FileSystem& fs, const std::vector<std::string>& inputs,
                          const std::string& output, WriteMode mode, const SplitJoinPace& pace);

}  // namespace kestrix
