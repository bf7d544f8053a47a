/*
 * Checks DirectoryHistory's wrap-round navigation and the caps on its address list and its entry
 * list. Also checks scanChangedDir, which records a change of folder in the status, the log and
 * the history, then runs the automatic scan through the hooks. The history writes into a caller's
 * address vector, sized by the second constructor argument, so the tests read that vector
 * directly.
 */
#include "core/nav/DirectoryHistory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "core/nav/ScanChangedDir.h"

namespace kestrix {
namespace {

using ::testing::ElementsAre;

TEST(DirectoryHistoryTest, PreviousAndNextWrapRoundBothWays) {
    std::vector<std::string> addresses;
    const int size = 17;
    DirectoryHistory history(addresses, size);
    // An empty history has nothing to go back to, so previous() gives no value.
    EXPECT_FALSE(history.previous());
    for (const char* dir : {"/c/", "/b/", "/a/"})
        history.bookmarkAddress(dir);
    ASSERT_THAT(history.entries(), ElementsAre("/a/", "/b/", "/c/"));

    std::vector<std::string> back;
    for (int i = 0; i < 4; ++i)
        back.push_back(*history.previous());
    // previous() steps towards older entries and wraps from the oldest, /c/, back to /a/; next()
    // steps the other way and wraps from /a/ round to /c/.
    EXPECT_THAT(back, ElementsAre("/b/", "/c/", "/a/", "/b/"));
    EXPECT_TRUE(history.navigating());

    std::vector<std::string> forward;
    for (int i = 0; i < 4; ++i)
        forward.push_back(*history.next());
    EXPECT_THAT(forward, ElementsAre("/a/", "/c/", "/b/", "/a/"));
}

TEST(DirectoryHistoryTest, TheAddressListHoldsOneFewerThanItsSize) {
    std::vector<std::string> addresses = {"/kept/"};
    const int size = 17;
    DirectoryHistory history(addresses, size);
    for (int i = 1; i <= 20; ++i)
        history.bookmarkAddress("/d" + std::to_string(i) + "/");
    // Size 17 keeps 16 addresses: the 20 bookmarks push out /kept/ and /d1/ to /d4/, leaving /d20/
    // down to /d5/.
    ASSERT_EQ(addresses.size(), 16u);
    EXPECT_EQ(addresses.front(), "/d20/");
    EXPECT_EQ(addresses.back(), "/d5/");

    // A folder already listed adds nothing and leaves the position, but goes in front of the
    // history when it is not its newest entry.
    history.previous();
    history.bookmarkAddress("/d10/");
    EXPECT_EQ(addresses.size(), 16u);
    // position() counts from the newest entry, so one step back reads 1.
    EXPECT_EQ(history.position(), 1);
    EXPECT_EQ(history.entries().front(), "/d10/");
    history.bookmarkAddress("/d10/");
    // The first /d10/ added a 21st entry in front; the second, already the newest, adds none.
    EXPECT_EQ(history.entries().size(), 21u);
    history.bookmarkAddress("/new/");
    EXPECT_EQ(history.position(), 0);
}

TEST(DirectoryHistoryTest, TheHistoryNeverHoldsMoreThan255Entries) {
    std::vector<std::string> addresses;
    const int size = 17;
    DirectoryHistory history(addresses, size);
    // /d1/ comes back at every odd i but is never the newest entry then, so the 300 bookmarks
    // would pass 255 without the cap; the last, from i = 299, is in front.
    for (int i = 0; i < 300; ++i)
        history.bookmarkAddress("/d" + std::to_string(i % 2 == 0 ? i : 1) + "/");
    EXPECT_EQ(history.entries().size(), 255u);
    EXPECT_EQ(history.entries().front(), "/d1/");
}

// The change of folder: status, history unless navigating, and the automatic scan of the folder
// alone.
TEST(ScanChangedDirTest, RecordsTheFolderAndScansItWithoutSubFolders) {
    fixture::FakeUserInterface ui;
    fixture::FixedClock clock;
    ActivityLog log(clock);
    log.setLogAll(true);
    SessionState state;
    std::vector<std::string> addresses;
    DirectoryHistory history(addresses, state.addressSize);
    std::vector<bool> scans;
    int tabShown = 0;
    // The hooks, in order: show the tab, an unused one, and the scan, which records
    // state.skipSubDirs while it runs.
    const ChangeHooks hooks{[&] { ++tabShown; }, {}, [&] { scans.push_back(state.skipSubDirs); }};

    state.selectedDir = "/x/";
    scanChangedDir(state, log, ui, history, hooks);
    EXPECT_EQ(ui.status(), "Scan_Change_directory=/x/");
    EXPECT_THAT(addresses, ElementsAre("/x/"));
    // The automatic scan ran once with skipSubDirs set, and the flag was put back to false
    // afterwards.
    EXPECT_THAT(scans, ElementsAre(true));
    EXPECT_FALSE(state.skipSubDirs);
    EXPECT_EQ(tabShown, 1);
    ASSERT_EQ(log.lines().size(), 2u);
    // substr(24) strips the time stamp at the start of each log line.
    EXPECT_EQ(log.lines()[0].substr(24), "Scan_Change_directory=/x/");
    EXPECT_EQ(log.lines()[1].substr(24), "AutoScan=/x/");

    // While navigating, the change of folder is not added to the history and the flag is cleared;
    // with autoScan off, no scan runs.
    history.setNavigating(true);
    state.selectedDir = "/y/";
    state.autoScan = false;
    scanChangedDir(state, log, ui, history, hooks);
    EXPECT_THAT(history.entries(), ElementsAre("/x/"));
    EXPECT_FALSE(history.navigating());
    EXPECT_EQ(scans.size(), 1u);
}

}  // namespace
}  // namespace kestrix
