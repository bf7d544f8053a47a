/*
 * Checks how bookmarkDirectory adds folders to a bookmark list of limited length, reporting
 * through the status bar, messages and the log. It also checks how BookmarkEditor edits its
 * entries. Every test uses a fresh list, so the cases don't affect each other.
 */
#include "core/config/Bookmarks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeUserInterface.h"

namespace kestrix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct BookmarkWorld {
    fixture::FakeUserInterface ui;
    fixture::FixedClock clock;
    ActivityLog log{clock};
    std::vector<std::string> bookmarks;

    // The limit defaults to 17 entries when a test gives none.
    void bookmark(const std::string& dir, int limit = 17) {
        bookmarkDirectory(bookmarks, dir, limit, ui, log);
    }
};

TEST(BookmarksTest, TextsDecideWhatExists) {
    BookmarkWorld w;
    w.bookmark("/data");
    w.bookmark("/data/");
    // Texts are compared exactly as written, so a trailing separator makes a second bookmark, and
    // the newest entry comes first.
    EXPECT_THAT(w.bookmarks, ElementsAre("/data/", "/data"));
    EXPECT_EQ(w.ui.status(), "Bookmark=/data/");
    w.bookmark("/data");
    // A duplicate only changes the status and adds no entry or log line, so three adds give three
    // log lines.
    EXPECT_EQ(w.ui.status(), "Bookmark exists for: /data");
    w.bookmark("/DATA");
    EXPECT_THAT(w.bookmarks, ElementsAre("/DATA", "/data/", "/data"));
    EXPECT_EQ(w.log.lines().size(), 3u);
}

TEST(BookmarksTest, TheNewestPushesTheOldestOut) {
    BookmarkWorld w;
    for (const char* dir : {"/a/", "/b/", "/c/", "/d/"})
        w.bookmark(dir, 3);
    EXPECT_THAT(w.bookmarks, ElementsAre("/d/", "/c/", "/b/"));
    // A smaller limit cuts even when the path exists.
    w.bookmark("/c/", 1);
    EXPECT_THAT(w.bookmarks, ElementsAre("/d/"));
    w.bookmark("/line\nbreak/");
    // A path holding a line break is refused, the list stays as it is, and this is the only case
    // here that shows a message.
    EXPECT_THAT(w.bookmarks, ElementsAre("/d/"));
    EXPECT_EQ(w.ui.messages.size(), 1u);
}

TEST(BookmarksTest, TheDialogsEditingRules) {
    // The editor keeps at most 4 entries.
    BookmarkEditor editor({"/b/", "/C/", "/a/"}, 4);
    editor.add("");
    editor.add("/b/");  // no duplicate test
    EXPECT_THAT(editor.entries(), ElementsAre("/b/", "/b/", "/C/", "/a/"));
    editor.add("/z/");  // the last one goes
    EXPECT_THAT(editor.entries(), ElementsAre("/z/", "/b/", "/b/", "/C/"));
    editor.replace(1, "/y/");
    // Empty text and an index past the end are both ignored by replace.
    editor.replace(2, "");
    editor.replace(9, "/x/");
    EXPECT_THAT(editor.entries(), ElementsAre("/z/", "/y/", "/b/", "/C/"));
    // Moves return the entry's new index; at either end of the list the entry stays where it is.
    EXPECT_EQ(editor.moveUp(0), 0u);
    EXPECT_EQ(editor.moveDown(3), 3u);
    EXPECT_EQ(editor.moveDown(0), 1u);
    EXPECT_EQ(editor.moveUp(3), 2u);
    EXPECT_THAT(editor.entries(), ElementsAre("/y/", "/z/", "/C/", "/b/"));
    editor.sort();
    // The sort ignores case, which puts /C/ between /b/ and /y/.
    EXPECT_THAT(editor.entries(), ElementsAre("/b/", "/C/", "/y/", "/z/"));
    editor.remove(1);
    // An index past the end removes nothing.
    editor.remove(7);
    EXPECT_THAT(editor.entries(), ElementsAre("/b/", "/y/", "/z/"));
    editor.clear();
    EXPECT_THAT(editor.entries(), IsEmpty());
}

}  // namespace
}  // namespace kestrix
