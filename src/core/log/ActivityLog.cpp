#include "core/log/ActivityLog.h"

#include <algorithm>

namespace kestrix {

void ActivityLog::addLog(std::string_view message) {
    std::string line = formatLogStamp(clock_.now());
    line.push_back(' ');
    line.append(message);
    lines_.push_back(std::move(line));
    if (onChange)
        onChange(static_cast<long long>(lines_.size() - 1));
}

void ActivityLog::clear() {
    lines_.clear();
    if (onChange)
        onChange(-1);
}

void ActivityLog::setLogAll(bool on) {
    logAll_ = on;
    if (on)
        logStopwatch_ = true;
}

}  // namespace kestrix
