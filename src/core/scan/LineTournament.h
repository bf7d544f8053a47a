#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kestrix {

// Merges sorted runs of lines into list order (ASCII case folded, then bytes; equal lines in
// the order of their runs) through a tournament of the runs' heads: a loser tree, where the
// next line is found in one match per level.
//
// Every head carries how many folded bytes it shares with the line taken last, and its folded
// byte there. Two heads that both follow that line are ordered by these two numbers alone: the
// one that shares more comes first, else the one with the smaller byte. Only when both are equal
// are the lines read, from there on, and the loser keeps what it shares with the winner. When a
// run gives up its head, its next line comes up with what the two share, which the run's own
// sort recorded. So lines that share a long folder path are never compared from the start again.
class LineTournament {
public:
    // `count` lines in list order: the i-th is lines[order[i]] (lines[i] without an order), and
    // common[i] is the folded prefix it shares with the (i - 1)-th (read for every line but the
    // first).
    struct Run {
        const std::string_view* lines = nullptr;
        const std::size_t* order = nullptr;
        const std::size_t* common = nullptr;
        std::size_t count = 0;
    };
    // A line taken: its run, and its index in the run's `lines`.
    struct Taken {
        std::size_t run, line;
    };

    explicit LineTournament(std::vector<Run> runs);

    bool done() const { return winner_.line == nullptr; }
    // The next line in list order.
    Taken take();

private:
    struct Head {
        const std::string_view* line = nullptr;  // null once its run has given every line
        std::size_t run = 0;
        std::size_t common = 0;  // folded bytes shared with the line taken last
        unsigned byte = 0;       // folded byte at `common` plus one; 0 where the line ends
    };

    std::size_t indexOf(const Run& run, std::size_t at) const {
        return run.order ? run.order[at] : at;
    }
    Head headOf(std::size_t run, std::size_t common) const;
    // Whether `x` comes before `y`, both counted against the same line; the loser is then
    // counted against the winner.
    bool before(Head& x, Head& y) const;
    // For lines equal once folded (so of one length): plain bytes, then the order of runs.
    static bool equalFoldedBefore(const Head& x, const Head& y);

    std::vector<Run> runs_;
    std::vector<std::size_t> taken_;  // of each run, how many lines it has given
    // Run r is the leaf runs + r; node n (1 <= n < runs) holds the loser of the match between
    // the winners below it, at 2n and 2n + 1.
    std::vector<Head> losers_;
    Head winner_;
};

}  // namespace kestrix
