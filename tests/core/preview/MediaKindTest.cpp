/*
 * Checks that mediaKind and playedByPlayCommand judge a path only by the extension of its last
 * component, ignoring case, and that positionText and playingText turn milliseconds into clock
 * text. Each KindCase row is run through both functions, so one table fixes both the preview kind
 * and whether the Play command takes the file.
 */
#include "core/preview/MediaKind.h"

#include <gtest/gtest.h>

#include "core/preview/PositionText.h"

namespace kestrix {
namespace {

struct KindCase {
    const char* path;
    MediaKind kind;
    bool played;  // by the Play command
};

class MediaKindTest : public ::testing::TestWithParam<KindCase> {};

// The path is streamed into each failure message so a failing row can be told apart from the
// others.
TEST_P(MediaKindTest, KindAndPlayComeFromTheExtensionWithCaseIgnored) {
    const KindCase& c = GetParam();
    EXPECT_EQ(mediaKind(c.path), c.kind) << c.path;
    EXPECT_EQ(playedByPlayCommand(c.path), c.played) << c.path;
}

// Play takes a narrower set than preview. "mpeg" is Video but not played while "MPG" is played,
// and "mid" and "rmi" are Audio but never played. "/p/x.txt.gz" looks only at "gz", and in
// "/p.png/readme" the dot in the folder name does not count.
INSTANTIATE_TEST_SUITE_P(
    Extensions, MediaKindTest,
    ::testing::Values(
        KindCase{"/p/x.JPG", MediaKind::Picture, false},
        KindCase{"/p/x.jpe", MediaKind::Picture, false},
        KindCase{"/p/x.Tif", MediaKind::Picture, false},
        KindCase{"/p/x.log", MediaKind::Text, false}, KindCase{"/p/x.C", MediaKind::Text, false},
        KindCase{"/p/x.mpeg", MediaKind::Video, false},
        KindCase{"/p/x.MPG", MediaKind::Video, true}, KindCase{"/p/x.wmv", MediaKind::Video, true},
        KindCase{"/p/x.mp3", MediaKind::Audio, true}, KindCase{"/p/x.WAV", MediaKind::Audio, true},
        KindCase{"/p/x.mid", MediaKind::Audio, false},
        KindCase{"/p/x.rmi", MediaKind::Audio, false},
        // Only the last dot of the last component counts.
        KindCase{"/p/x.txt.gz", MediaKind::None, false},
        KindCase{"/p.png/readme", MediaKind::None, false},
        KindCase{"/p/png", MediaKind::None, false}, KindCase{"/p/x.webp", MediaKind::None, false},
        KindCase{"/p/\xff\n | -x.PNG", MediaKind::Picture, false}));

// positionText drops part seconds (999 ms gives 00), lets hours grow past two digits (100 hours
// gives "100:00:00") and shows negatives as zero. playingText joins position and length with " -
// ": 30000 and 3723000 give "00:00:30 - 01:02:03".
TEST(PositionTextTest, HoursMinutesAndSecondsEachTwoDigitsAtLeast) {
    EXPECT_EQ(positionText(0), "00:00:00");
    EXPECT_EQ(positionText(999), "00:00:00");
    EXPECT_EQ(positionText(59'999), "00:00:59");
    EXPECT_EQ(positionText(60'000), "00:01:00");
    EXPECT_EQ(positionText((3600 + 2 * 60 + 3) * 1000LL), "01:02:03");
    EXPECT_EQ(positionText(100 * 3600 * 1000LL), "100:00:00");
    EXPECT_EQ(positionText(-5), "00:00:00");
    EXPECT_EQ(playingText(30'000, 3723'000), "00:00:30 - 01:02:03");
}

}  // namespace
}  // namespace kestrix
