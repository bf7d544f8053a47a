#pragma once

#include <string>
#include <vector>

namespace kestrix {

// Keeps the scan argument's drop-down list (AddToHistory): trims it to `historySize` lines, then
// puts a new argument at the top; an argument already there (ASCII case ignored) stays in place.
// Returns the index to select, or -1 when the argument is empty.
int addToHistory(std::vector<std::string>& history, const std::string& scanArg, int historySize);

}  // namespace kestrix
