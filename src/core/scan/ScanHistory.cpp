/*
 * Maintains the scan-argument history list: trims it to a size limit, then reuses a matching entry
 * or inserts the argument on top.
 */
#include "core/scan/ScanHistory.h"

#include "core/base/Text.h"

namespace kestrix {

int addToHistory(std::vector<std::string>& history, const std::string& scanArg, int historySize) {
    if (scanArg.empty())
        return -1;
    // A zero or negative historySize gives limit 0, which clears every older entry before the
    // search.
    const std::size_t limit = historySize > 0 ? static_cast<std::size_t>(historySize) : 0;
    if (history.size() > limit)
        history.resize(limit);
    for (std::size_t i = 0; i < history.size(); ++i) {
        if (equalsIgnoreAsciiCase(history[i], scanArg))
            return static_cast<int>(i);
    }
    history.insert(history.begin(), scanArg);
    return 0;
}

}  // namespace kestrix
