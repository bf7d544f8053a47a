#pragma once

#include <cstdint>
#include <string>

namespace kestrix {

// A player position in milliseconds as "hh:mm:ss": hours, minutes within the hour and seconds
// within the minute, each at least two digits (a hundred hours and more take three).
std::string positionText(std::int64_t milliseconds);

// What the display shows while a file plays: position + " - " + length.
std::string playingText(std::int64_t positionMs, std::int64_t lengthMs);

}  // namespace kestrix
