#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/DateTime.h"

namespace kestrix {

// The time-stamped lines of the "Log" tab.
class ActivityLog {
public:
    explicit ActivityLog(const Clock& clock) : clock_(clock) {}

    // Appends "yyyy-mm-dd hh:nn:ss.zzz " + message.
    void addLog(std::string_view message);

    const std::vector<std::string>& lines() const { return lines_; }
    // Empties the log and leaves the one line `notice`, without a time stamp.
    void clear(std::string_view notice);
    // Removes the lines at `indexes` (any order).
    void removeLines(std::vector<std::size_t> indexes);

    // "Log all commands": per-item and detail lines. Checking it also checks "Log Stopwatch".
    bool logAll() const { return logAll_; }
    void setLogAll(bool on);
    // "Log Stopwatch": summary lines ending in " Time=".
    bool logStopwatch() const { return logStopwatch_; }
    void setLogStopwatch(bool on) { logStopwatch_ = on; }

    // Told after a line was appended (its index) and after lines were removed (-1).
    std::function<void(long long)> onChange;

private:
    const Clock& clock_;
    std::vector<std::string> lines_;
    bool logAll_ = false;
    bool logStopwatch_ = false;
};

}  // namespace kestrix
