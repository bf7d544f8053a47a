#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

// Lines in list order: ASCII case folded, then bytes (the order of compareIgnoreAsciiCase),
// equal lines in the order given.
struct SortedLines {
    std::vector<std::size_t> order;   // the index of the line that goes i-th
    std::vector<std::size_t> common;  // the folded prefix it shares with the line before it
};

// Sorts `count` lines, which all begin with the same `shared` bytes once folded (a hint: the
// prefix they share is looked for from there). The prefix decides nothing: the lines are keyed
// by the 16 folded bytes after it and the keys are sorted in the cache; the lines of a key that
// several of them have are sorted the same way after the prefix those share.
SortedLines sortedOrder(const std::string_view* lines, std::size_t count, std::size_t shared = 0);

// The length of the prefix `a` and `b` share once ASCII-folded, looked for from `from` on
// (they are known to agree before it).
std::size_t foldedCommonPrefix(std::string_view a, std::string_view b, std::size_t from = 0);

// The 8 bytes of `line` from `offset` on, ASCII-folded, as a number whose order is theirs
// (missing bytes count as 0).
std::uint64_t foldedWordAt(std::string_view line, std::size_t offset);

}  // namespace kestrix
