#include "core/scan/RunMerge.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <system_error>
#include <thread>

#include "core/base/Text.h"

namespace kestrix {

namespace {

// Merged between two calls of `between`: a few milliseconds of work each, also where lines are
// as long as the paths of a deep tree.
constexpr std::size_t MergeStepLines = 16384;
constexpr std::size_t MergeStepBytes = std::size_t{8} << 20;
// Merges smaller than this are not worth a second thread.
constexpr std::size_t SplitFrom = 65536;

std::string_view lineAt(const MergeRun& source, std::size_t position) {
    const LineTournament::Run& run = source.run;
    return run.lines[run.order ? run.order[position] : position];
}

// The lines of `source` at positions [from, to), as a run of their own.
MergeRun part(const MergeRun& source, std::size_t from, std::size_t to) {
    const LineTournament::Run& run = source.run;
    MergeRun p = source;
    p.run.count = to - from;
    p.run.common = run.common + from;
    if (run.order) {
        p.run.order = run.order + from;  // indexes of the same lines
        return p;
    }
    p.run.lines = run.lines + from;
    if (source.origin) {
        p.origin = source.origin + from;
    } else {
        p.selectedAt = source.selectedAt + from;
    }
    return p;
}

void mergeInto(const std::vector<MergeRun>& runs, const std::vector<std::uint8_t>& selection,
               std::string_view* lines, std::uint8_t* selected,
               const std::function<void()>& between) {
    std::vector<LineTournament::Run> tournamentRuns;
    tournamentRuns.reserve(runs.size());
    for (const MergeRun& source : runs)
        tournamentRuns.push_back(source.run);
    // One pass over every run at once: the heads of the runs stay in the cache, so each line is
    // fetched from memory once (merging runs two by two would fetch it once per pass).
    LineTournament tournament(std::move(tournamentRuns));
    std::size_t stepLines = 0, stepBytes = 0;
    while (!tournament.done()) {
        const LineTournament::Taken taken = tournament.take();
        const MergeRun& source = runs[taken.run];
        const std::string_view line = source.run.lines[taken.line];
        *lines++ = line;
        const std::size_t added = source.origin ? source.origin[taken.line] : taken.line;
        *selected++ = selection[source.selectedAt + added];
        stepBytes += line.size();
        if (between && (++stepLines == MergeStepLines || stepBytes >= MergeStepBytes)) {
            stepLines = stepBytes = 0;
            between();
        }
    }
}

}  // namespace

void mergeRuns(const std::vector<MergeRun>& runs, const std::vector<std::uint8_t>& selection,
               std::string_view* lines, std::uint8_t* selected,
               const std::function<void()>& between) {
    std::size_t total = 0;
    for (const MergeRun& source : runs)
        total += source.run.count;
    static const bool singleProcessor = std::thread::hardware_concurrency() < 2;
    if (total < SplitFrom || runs.size() < 2 || singleProcessor) {
        mergeInto(runs, selection, lines, selected, between);
        return;
    }
    // The cut: the middle line of the longest run. Before it go the lines that sort before it,
    // and the lines equal to it of the runs before its own; from it on, the rest.
    const auto longest =
        static_cast<std::size_t>(std::max_element(runs.begin(), runs.end(),
                                                  [](const MergeRun& a, const MergeRun& b) {
                                                      return a.run.count < b.run.count;
                                                  }) -
                                 runs.begin());
    const std::size_t middle = runs[longest].run.count / 2;
    const std::string_view cut = lineAt(runs[longest], middle);
    std::vector<MergeRun> front, back;
    std::size_t frontCount = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const MergeRun& source = runs[r];
        std::size_t split = middle;
        if (r != longest) {
            // The first position whose line goes after the cut.
            std::size_t low = 0, high = source.run.count;
            while (low < high) {
                const std::size_t mid = low + (high - low) / 2;
                const int order = compareIgnoreAsciiCase(lineAt(source, mid), cut);
                if (order < 0 || (order == 0 && r < longest)) {
                    low = mid + 1;
                } else {
                    high = mid;
                }
            }
            split = low;
        }
        if (split > 0)
            front.push_back(part(source, 0, split));
        if (split < source.run.count)
            back.push_back(part(source, split, source.run.count));
        frontCount += split;
    }
    // The future waits for the thread however this ends, so the halves outlive it.
    std::future<void> backHalf;
    const auto mergeBack = [&] {
        mergeInto(back, selection, lines + frontCount, selected + frontCount, {});
    };
    try {
        backHalf = std::async(std::launch::async, mergeBack);
    } catch (const std::system_error&) {  // no thread to be had: both halves here
        mergeInto(front, selection, lines, selected, between);
        mergeBack();
        return;
    }
    mergeInto(front, selection, lines, selected, between);
    // Should the second half take longer, the window's events go on running meanwhile.
    while (between && backHalf.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        between();
    backHalf.get();
}

}  // namespace kestrix
