#include "core/scan/LineTournament.h"

#include <cstring>
#include <utility>

#include "core/base/Text.h"
#include "core/scan/LineOrder.h"

namespace kestrix {

namespace {

constexpr std::size_t PrefetchDistance = 8;

unsigned foldedByteAt(const std::string& line, std::size_t at) {
    return at < line.size() ? static_cast<unsigned char>(asciiUpper(line[at])) + 1u : 0u;
}

}  // namespace

LineTournament::LineTournament(const std::string* lines, const std::size_t* common,
                               std::vector<Run> runs)
    : lines_(lines), common_(common), runs_(std::move(runs)), losers_(runs_.size()) {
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
    if (r.begin == r.end)
        return {Ended, run, 0, 0};
    return {r.begin, run, common, foldedByteAt(lines_[r.begin], common)};
}

std::size_t LineTournament::take() {
    const Head taken = winner_;
    Run& run = runs_[taken.run];
    ++run.begin;
    // A line some way down the run is fetched now, so that it is in the cache when it comes
    // up, also where the run gives many lines in a row (those of one folder).
    if (run.begin + PrefetchDistance < run.end)
        __builtin_prefetch(lines_[run.begin + PrefetchDistance].data());
    Head next = headOf(taken.run, run.begin < run.end ? common_[run.begin] : 0);
    // The losers on the way up were counted against the line taken, as the new head is.
    for (std::size_t node = (runs_.size() + taken.run) / 2; node >= 1; node /= 2) {
        if (!before(next, losers_[node]))
            std::swap(next, losers_[node]);
    }
    winner_ = next;
    return taken.line;
}

bool LineTournament::before(Head& x, Head& y) const {
    if (x.line == Ended || y.line == Ended)
        return y.line == Ended && x.line != Ended;
    if (x.common != y.common)
        return x.common > y.common;
    if (x.byte != y.byte)
        return x.byte < y.byte;
    if (x.byte == 0)
        return equalFoldedBefore(x, y);
    // Both go on alike: read the lines on to where they differ, and count the loser against
    // the winner from there.
    Head farX = x, farY = y;
    farX.common = farY.common = foldedCommonPrefix(lines_[x.line], lines_[y.line], x.common + 1);
    farX.byte = foldedByteAt(lines_[x.line], farX.common);
    farY.byte = foldedByteAt(lines_[y.line], farY.common);
    const bool xFirst = farX.byte != farY.byte ? farX.byte < farY.byte : equalFoldedBefore(x, y);
    if (xFirst) {
        y = farY;
    } else {
        x = farX;
    }
    return xFirst;
}

bool LineTournament::equalFoldedBefore(const Head& x, const Head& y) const {
    const std::string& a = lines_[x.line];
    const int order = std::memcmp(a.data(), lines_[y.line].data(), a.size());
    return order != 0 ? order < 0 : x.run < y.run;
}

}  // namespace kestrix
