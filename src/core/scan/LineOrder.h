#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestrix {

// The permutation that puts `count` lines into list order: ASCII case folded, then bytes (the
// order of compareIgnoreAsciiCase), equal lines in the order given. Each line is folded once into a
// key, so that a comparison is one memcmp rather than a fold per byte; lines of one folder share
// long prefixes, which a memcmp passes at memory speed.
std::vector<std::size_t> sortedOrder(const std::string* lines, std::size_t count);

}  // namespace kestrix
