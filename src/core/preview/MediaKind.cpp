/*
 * Maps a path's extension, lower-cased in ASCII, to the kind of preview it gets by a linear search
 * of a fixed table, and tells from a second fixed list whether the Play command plays it. Both
 * lookups compare the same lowered extension, so "Song.MP3" and "song.mp3" give the same answers.
 */
#include "core/preview/MediaKind.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/base/Text.h"

namespace kestrix {

namespace {

struct KindRow {
    std::string_view extension;  // lower case, with its dot
    MediaKind kind;
};

// Each extension appears once, so the first match is the only one; an extension with no row, such
// as ".docx", gives MediaKind::None.
constexpr std::array kKinds{
    KindRow{".png", MediaKind::Picture}, KindRow{".jpg", MediaKind::Picture},
    KindRow{".jpe", MediaKind::Picture}, KindRow{".jpeg", MediaKind::Picture},
    KindRow{".gif", MediaKind::Picture}, KindRow{".tif", MediaKind::Picture},
    KindRow{".bmp", MediaKind::Picture},

    KindRow{".bat", MediaKind::Text},    KindRow{".c", MediaKind::Text},
    KindRow{".cpp", MediaKind::Text},    KindRow{".css", MediaKind::Text},
    KindRow{".htm", MediaKind::Text},    KindRow{".ini", MediaKind::Text},
    KindRow{".log", MediaKind::Text},    KindRow{".pas", MediaKind::Text},
    KindRow{".php", MediaKind::Text},    KindRow{".txt", MediaKind::Text},

    KindRow{".rmi", MediaKind::Audio},   KindRow{".mid", MediaKind::Audio},
    KindRow{".mp3", MediaKind::Audio},   KindRow{".wma", MediaKind::Audio},
    KindRow{".wav", MediaKind::Audio},

    KindRow{".avi", MediaKind::Video},   KindRow{".wmv", MediaKind::Video},
    KindRow{".mpg", MediaKind::Video},   KindRow{".mpeg", MediaKind::Video},
};

// Every entry here is an Audio or Video row of kKinds, but .rmi, .mid and .mpeg are left out: a
// .mpeg file previews as Video yet Play passes it over.
constexpr std::array<std::string_view, 6> kPlayed{".mp3", ".wma", ".wav", ".avi", ".mpg", ".wmv"};

std::string lowerExtension(std::string_view path) {
    return asciiLower(extensionOf(path));
}

}  // namespace

MediaKind mediaKind(std::string_view path) {
    const std::string extension = lowerExtension(path);
    const auto* row = std::find_if(kKinds.begin(), kKinds.end(),
                                   [&](const KindRow& r) { return r.extension == extension; });
    return row == kKinds.end() ? MediaKind::None : row->kind;
}

bool playedByPlayCommand(std::string_view path) {
    const std::string extension = lowerExtension(path);
    return std::find(kPlayed.begin(), kPlayed.end(), extension) != kPlayed.end();
}

}  // namespace kestrix
