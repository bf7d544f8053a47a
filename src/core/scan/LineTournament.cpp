#include "core/scan/LineTournament.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/base/Text.h"
#include "core/scan/LineOrder.h"

namespace kestrix {

namespace {

constexpr std::size_t PrefetchDistance = 8;

unsigned foldedByteAt(std::string_view line, std::size_t at) {
    return at < line.size() ? static_cast<unsigned char>(asciiUpper(line[at])) + 1u : 0u;
}

}  // namespace

LineTournament::LineTournament(std::vector<Run> runs)
    : runs_(std::move(runs)), taken_(runs_.size()), losers_(runs_.size()) {
    const std::size_t count = runs_.size();
    if (count == 0)
        return;
    // The first heads are counted against an empty line before them all; the winners of the
    // matches are found from the leaves up.
    std::vector<Head> winners(2 * count);
    for (std::size_t run = 0; run < count; ++run)
        winners[count + run] = headOf(run, 0);
    for (std::size_t node = count - 1; node >= 1; --node) {
        Head left = winners[2 * node], right = winners[2 * node + 1];
        const bool leftFirst = before(left, right);
        winners[node] = leftFirst ? left : right;
        losers_[node] = leftFirst ? right : left;
    }
    winner_ = winners[1];
}

LineTournament::Head LineTournament::headOf(std::size_t run, std::size_t common) const {
    const Run& r = runs_[run];
    const std::size_t at = taken_[run];
    if (at == r.count)
        return {nullptr, run, 0, 0};
    const std::string_view* line = &r.lines[indexOf(r, at)];
    return {line, run, common, foldedByteAt(*line, common)};
}

LineTournament::Taken LineTournament::take() {
    const Head taken = winner_;
    const Run& run = runs_[taken.run];
    const std::size_t at = taken_[taken.run]++;
    const std::size_t next = at + 1;
    // A line some way down the run is fetched now, so that it is in the cache when it comes
    // up, also where the run gives many lines in a row (those of one folder); fetched where it
    // is read first, at the byte after what it shares with the line before it.
    if (next + PrefetchDistance < run.count) {
        const std::size_t ahead = next + PrefetchDistance;
        const std::string_view line = run.lines[indexOf(run, ahead)];
        __builtin_prefetch(line.data() + std::min(run.common[ahead], line.size()));
    }
    Head head = headOf(taken.run, next < run.count ? run.common[next] : 0);
    // The losers on the way up were counted against the line taken, as the new head is.
    for (std::size_t node = (runs_.size() + taken.run) / 2; node >= 1; node /= 2) {
        if (!before(head, losers_[node]))
            std::swap(head, losers_[node]);
    }
    winner_ = head;
    return {taken.run, indexOf(run, at)};
}

bool LineTournament::before(Head& x, Head& y) const {
    if (x.line == nullptr || y.line == nullptr)
        return y.line == nullptr && x.line != nullptr;
    if (x.common != y.common)
        return x.common > y.common;
    if (x.byte != y.byte)
        return x.byte < y.byte;
    if (x.byte == 0)
        return equalFoldedBefore(x, y);
    // Both go on alike: read the lines on to where they differ, and count the loser against
    // the winner from there.
    Head farX = x, farY = y;
    farX.common = farY.common = foldedCommonPrefix(*x.line, *y.line, x.common + 1);
    farX.byte = foldedByteAt(*x.line, farX.common);
    farY.byte = foldedByteAt(*y.line, farY.common);
    const bool xFirst = farX.byte != farY.byte ? farX.byte < farY.byte : equalFoldedBefore(x, y);
    if (xFirst) {
        y = farY;
    } else {
        x = farX;
    }
    return xFirst;
}

bool LineTournament::equalFoldedBefore(const Head& x, const Head& y) {
    const int order = std::memcmp(x.line->data(), y.line->data(), x.line->size());
    return order != 0 ? order < 0 : x.run < y.run;
}

}  // namespace kestrix
