#pragma once

#include <string>

#include "core/scan/ItemEntry.h"

namespace kestrix {

class ItemList;

// Figures over every line of the item list, in kilobytes (1024 bytes).
struct ItemStatistics {
    double totalFiles = 0;
    double totalSize = 0;
    double smallestSize = 999999999999999.0;
    std::string smallestName;
    double largestSize = -1.0;
    std::string largestName;
    std::string oldestDate;  // today as "yyyy-mm-dd" after a reset
    std::string oldestName;
    std::string youngestDate = "0000-00-00";
    std::string youngestName;

    // Start values; `today` is "yyyy-mm-dd".
    void reset(const std::string& today);
};

// Recomputes `stats` over every line (CalcStats). Lines that are not entries (a notice, the
// moved-entry marker: their size is no whole number) are left out.
void calcStats(const ItemList& list, Layout layout, const std::string& today,
               ItemStatistics& stats);

}  // namespace kestrix
