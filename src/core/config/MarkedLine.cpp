/*
 * Turns include and skip list lines into entries and back. readMarkedLine removes the first
 * character, whose size comes from utf8SequenceLength, and isDisabledMarker decides whether it
 * disables the entry; markedLine puts the matching marker back in front of the text.
 */
#include "core/config/MarkedLine.h"

#include "core/base/Text.h"

namespace kestrix {

namespace {

bool isDisabledMarker(std::string_view marker, DisabledMarkers markers) {
    if (marker == "*")
        return true;
    // The size check means a multi-byte UTF-8 first character never counts as one of these extra
    // markers.
    return markers == DisabledMarkers::StartUp && marker.size() == 1 &&
           std::string_view("\"/:<>?\\|").find(marker.front()) != std::string_view::npos;
}

}  // namespace

CheckedLine readMarkedLine(std::string_view line, DisabledMarkers markers) {
    const std::size_t sequence = line.empty() ? 0 : utf8SequenceLength(line, 0);
    // A zero sequence length still removes one byte, so a non-empty line always loses at least its
    // first byte.
    const std::size_t markerSize = line.empty() ? 0 : sequence == 0 ? 1 : sequence;
    const std::string_view marker = line.substr(0, markerSize);
    CheckedLine entry{std::string(line.substr(markerSize)), false, true};
    if (isDisabledMarker(marker, markers))
        entry.enabled = false;
    else
        entry.checked = marker == "+";
    return entry;
}

std::string markedLine(const CheckedLine& entry) {
    const char* marker = !entry.enabled ? "*" : entry.checked ? "+" : "-";
    return marker + entry.text;
}

}  // namespace kestrix
