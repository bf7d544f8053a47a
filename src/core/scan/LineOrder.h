#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

// The permutation that puts `count` lines into list order: ASCII case folded, then bytes (the
// order of compareIgnoreAsciiCase), equal lines in the order given. Each line is folded once
// into a key, after the prefix all of them share (the folder path of a scan), so that a
// comparison is one short memcmp rather than a fold per byte.
std::vector<std::size_t> sortedOrder(const std::string* lines, std::size_t count);

// Length of the common prefix of `a` and `b`, looked for in the first `limit` bytes.
std::size_t commonPrefixLength(std::string_view a, std::string_view b, std::size_t limit);

// The 8 bytes of `line` from `offset` on, ASCII-folded, as a number whose order is theirs
// (missing bytes count as 0, below every byte a line holds). For lines sharing their first
// `offset` bytes, a difference here is their order in the list.
std::uint64_t foldedWordAt(std::string_view line, std::size_t offset);

}  // namespace kestrix
