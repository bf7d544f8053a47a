/*
 * Keeps the log's lines in order and reports every change through onChange: the index of the new
 * line after an append, or -1 after a clear or a removal, so that a view can add one row or redraw
 * them all.
 */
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

void ActivityLog::clear(std::string_view notice) {
    lines_.assign(1, std::string(notice));
    if (onChange)
        onChange(-1);
}

void ActivityLog::removeLines(std::vector<std::size_t> indexes) {
    std::sort(indexes.begin(), indexes.end());
    std::size_t kept = 0, next = 0;
    // One pass moves each kept line forward while walking the sorted `indexes` alongside it. A
    // duplicate index, or one past the end, changes nothing.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        while (next < indexes.size() && indexes[next] < i)
            ++next;
        if (next < indexes.size() && indexes[next] == i)
            continue;
        if (kept != i)
            lines_[kept] = std::move(lines_[i]);
        ++kept;
    }
    lines_.resize(kept);
    if (onChange)
        onChange(-1);
}

void ActivityLog::setLogAll(bool on) {
    logAll_ = on;
    if (on)
        logStopwatch_ = true;
}

}  // namespace kestrix
