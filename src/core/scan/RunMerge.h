#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/scan/LineTournament.h"

namespace kestrix {

// A sorted run of lines to merge, and where the selection of its lines is read.
struct MergeRun {
    LineTournament::Run run;
    // Of a run whose lines lie in list order: where each was added among them (null: in order).
    const std::size_t* origin = nullptr;
    // Where the run's first added line is in the selection.
    std::size_t selectedAt = 0;
};

// Merges `runs` into list order (ASCII case folded, then bytes; equal lines in the order of the
// runs), writing every line to `lines` and its selection, read from `selection`, to `selected`;
// both hold as many as the runs together. A large merge is cut in two halves at a line of the
// longest run, merged at once on this thread and on a second one. `between` is called on this
// thread between steps of a few milliseconds.
void mergeRuns(const std::vector<MergeRun>& runs, const std::vector<std::uint8_t>& selection,
               std::string_view* lines, std::uint8_t* selected,
               const std::function<void()>& between);

}  // namespace kestrix
