#pragma once

#include <string_view>

namespace kestrix {

// How the preview shows a file, decided by its extension alone (letter case ignored).
enum class MediaKind { None, Picture, Text, Audio, Video };

MediaKind mediaKind(std::string_view path);

// Audio and video go to the player.
inline bool isMedia(MediaKind kind) {
    return kind == MediaKind::Audio || kind == MediaKind::Video;
}

// Whether "Play" plays the file: a narrower set than the preview plays (MIDI is previewed but
// never played by the command).
bool playedByPlayCommand(std::string_view path);

}  // namespace kestrix
