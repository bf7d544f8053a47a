/*
 * Computes size and date statistics in one pass over the list's lines, splitting each line into
 * fields by the layout and skipping lines without a numeric size.
 */
#include "core/scan/ItemStatistics.h"

#include <charconv>

#include "core/scan/ItemList.h"

namespace kestrix {

void ItemStatistics::reset(const std::string& today) {
    *this = ItemStatistics{};
    // Starting the oldest date at today means only dates earlier than today can become the oldest.
    oldestDate = today;
}

void calcStats(const ItemList& list, Layout layout, const std::string& today,
               ItemStatistics& stats) {
    stats.reset(today);
    // lines() leaves out lines collected during a suspended update.
    for (const std::string_view line : list.lines()) {
        const ItemFields f = getItemListFields(line, layout);
        long long bytes = 0;
        const char* end = f.size.data() + f.size.size();
        const auto [ptr, ec] = std::from_chars(f.size.data(), end, bytes);
        // A size field that is empty or not wholly a decimal number skips the line entirely; a
        // zero-filled "000000001536" parses as 1536 bytes, which is 1.5 kilobytes.
        if (f.size.empty() || ec != std::errc{} || ptr != end)
            continue;
        const double kilobytes = static_cast<double>(bytes) / 1024.0;
        stats.totalFiles += 1;
        stats.totalSize += kilobytes;
        if (kilobytes < stats.smallestSize) {
            stats.smallestSize = kilobytes;
            stats.smallestName = f.path + f.file;
        }
        if (kilobytes > stats.largestSize) {
            stats.largestSize = kilobytes;
            stats.largestName = f.path + f.file;
        }
        // Dates in the "yyyy-mm-dd hh:mm" shape order correctly as plain strings, and the strict
        // comparisons let the first of equal values keep its name.
        if (f.date < stats.oldestDate) {
            stats.oldestDate = f.date;
            stats.oldestName = f.path + f.file;
        }
        if (f.date > stats.youngestDate) {
            stats.youngestDate = f.date;
            stats.youngestName = f.path + f.file;
        }
    }
}

}  // namespace kestrix
