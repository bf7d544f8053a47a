/*
 * Formats player positions as zero-padded hh:mm:ss; a negative position clamps to zero, and
 * 3723500 ms gives 3723 s, shown as "01:02:03".
 */
#include "core/preview/PositionText.h"

#include <algorithm>

namespace kestrix {

namespace {

std::string twoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string positionText(std::int64_t milliseconds) {
    const std::int64_t seconds = std::max<std::int64_t>(0, milliseconds) / 1000;
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" +
           twoDigits(seconds % 60);
}

std::string playingText(std::int64_t positionMs, std::int64_t lengthMs) {
    return positionText(positionMs) + " - " + positionText(lengthMs);
}

}  // namespace kestrix
