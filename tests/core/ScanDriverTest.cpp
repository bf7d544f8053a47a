/*
 * Tests ScanDriver's scan commands against real temporary folder trees. Each test checks the item
 * lines, the closing summary line, the activity log and the messages the fake user interface
 * received. Each test builds a tree with TempTree, sets fields of SessionState and ScanCriteria,
 * and calls scan, which stores the start folder and runs scanCommand. TestFileSystem wraps the
 * POSIX file system so that a test can refuse one folder, change the tree right after a listing,
 * or supply made-up volumes and labels. The fixture passes references to its own members to
 * ScanDriver, so the members' declaration order decides what exists when the driver is built. A
 * last test checks addToHistory on its own.
 */
#include "core/scan/ScanDriver.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>

#include "AccessChecks.h"
#include "FakeUserInterface.h"
#include "TempTree.h"
#include "core/scan/ScanHistory.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using fixture::FakeUserInterface;
using fixture::FixedClock;
using fixture::PermissionBitsApply;
using fixture::TempTree;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The real file system, with the computer level and labels made up for the test.
class TestFileSystem : public PosixFileSystem {
public:
    // Returned as the mounted volumes, and used by volumeRoot as path prefixes; empty unless a
    // test sets it.
    std::vector<std::string> volumes;
    std::map<std::string, std::string> labels;
    // Compared with the listed path as an exact string, so tests give it with the trailing slash
    // the driver uses, as in path("locked/").
    std::string denied;  // a folder whose listing is refused, as for another user's folder
    // Runs after each listing, before the walk goes on: the tree changes under the walk.
    std::function<void(const std::string& dir)> afterListing;

    using PosixFileSystem::listDirectory;
    // A refused folder returns before any listing, so nothing is read and afterListing does not
    // run for it. Any other folder is listed by the real file system first, so the change made by
    // afterListing lands after the driver has the entries but before it enters any of them.
    ListStatus listDirectory(const std::string& dir, std::vector<DirEntry>& out,
                             bool withStoredAttributes, const EntryStat* listedAs,
                             const ListingPace* pace) override {
        if (dir == denied)
            return ListStatus::AccessDenied;
        const ListStatus status =
            PosixFileSystem::listDirectory(dir, out, withStoredAttributes, listedAs, pace);
        if (afterListing)
            afterListing(dir);
        return status;
    }

    // No real mounts are reported, only the test's list.
    std::vector<std::string> mountedVolumes() override { return volumes; }
    // Gives the first made-up volume that is a text prefix of the path: with volumes {"/t/v1/"},
    // "/t/v1/a.txt" gives "/t/v1/". Paths outside every listed volume fall back to the real
    // lookup.
    std::string volumeRoot(const std::string& path) override {
        for (const std::string& v : volumes) {
            if (path.rfind(v, 0) == 0)
                return v;
        }
        return PosixFileSystem::volumeRoot(path);
    }
    // Always returns a value. The label comes from the map only after count finds the key, so
    // operator[] never adds an entry. A root without a label gets an empty one. Both sizes are
    // fixed.
    std::optional<VolumeInfo> volumeInfo(const std::string& root) override {
        VolumeInfo info{labels.count(root) ? labels[root] : "", 2048 * 1024, 1024 * 1024};
        return info;
    }
};

// Volume names are off by default, so a plain item line has an empty volume field, as in ": |  |
// ".
class ScanDriverTest : public ::testing::Test {
protected:
    ScanDriverTest() : log(clock), driver(state, criteria, items, log, fs, ui, clock) {
        state.retrieveVolumename = false;
        log.setLogStopwatch(true);
    }

    void scan(const std::string& dir) {
        state.selectedDir = dir;
        driver.scanCommand();
    }

    // Reads each line back with the current layout, so state.sortOutput must still match the
    // layout of the scan. The file name comes back with its folder and the root is cut off: root
    // "/r/" and "/r/sub/c.txt" give "sub/c.txt".
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const std::string_view line : items.lines()) {
            out.push_back(getItemListFilename(line, state.sortOutput).substr(tree.root().size()));
        }
        return out;
    }

    // A log line has a 24-character prefix, and the rest must equal the text exactly, not merely
    // contain it. Shorter lines never match.
    bool logged(const std::string& text) const {
        return std::any_of(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
            return line.size() >= 24 && line.compare(24, std::string::npos, text) == 0;
        });
    }
    // Same exact-match rule as logged, but counts matches so a test can check that a line was
    // written only once.
    long loggedCount(const std::string& text) const {
        return std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
            return line.size() >= 24 && line.compare(24, std::string::npos, text) == 0;
        });
    }

    TempTree tree;
    SessionState state;
    ScanCriteria criteria;
    ItemList items;
    FixedClock clock;
    ActivityLog log;
    TestFileSystem fs;
    FakeUserInterface ui;
    // Declared last, so every member whose reference it takes is already built.
    ScanDriver driver;
};

// Root, sub, sub/deep and empty give 6, 4, 3 and 2 entries. The date in the line keeps only hours
// and minutes.
TEST_F(ScanDriverTest, WalksTheTreeAndCountsEveryEntry) {
    tree.file("a.txt", 10);
    tree.file("b.doc", 20);
    tree.file("sub/c.txt", 30);
    tree.file("sub/deep/d.txt");
    tree.dir("empty");
    tree.touch("a.txt", "2023-05-17 09:41:00");

    scan(tree.root());

    // Files of a folder come before files of its subfolders.
    EXPECT_THAT(names(), ElementsAre("a.txt", "b.doc", "sub/c.txt", "sub/deep/d.txt"));
    EXPECT_EQ(items.line(0), ": |  | " + tree.root() + " | a.txt | 10 | 2023-05-17 09:41");
    // 4 files + 3 directories, and "." and ".." in each of the 4 listed directories.
    const std::regex closing(
        R"(Items_Found=4 Dir=3 Files=4 Entries=15 Denied=0 Skipped=0 Time=\d\d:\d\d:\d\d\.\d\d\d)");
    EXPECT_TRUE(std::regex_match(driver.closingLine(), closing)) << driver.closingLine();
    // The status bar shows the same closing line that the log gets.
    EXPECT_EQ(ui.status(), driver.closingLine());
    EXPECT_TRUE(logged("Scan=*.*"));
    EXPECT_TRUE(logged("Scanning=" + tree.root()));
    EXPECT_TRUE(logged(driver.closingLine()));
}

// An empty start folder still lists "." and "..".
TEST_F(ScanDriverTest, EmptyDirectoryHasTwoEntriesAndNoHits) {
    scan(tree.root());
    EXPECT_THAT(driver.closingLine(), HasSubstr("Items_Found=0 Dir=0 Files=0 Entries=2 "));
}

// In the size layout the size is a 12-digit zero-padded field. A directory line starts with "."
// and shows size 0 when sizes are not calculated. It comes before its own files. The label is
// found through the made-up volume root.
TEST_F(ScanDriverTest, DirectoriesAndLayoutsAndVolumeNames) {
    tree.file("x/big.bin", 2048);
    criteria.includeDirectories = true;
    state.sortOutput = Layout::SortSize;
    state.retrieveVolumename = true;
    fs.volumes = {tree.root()};
    fs.labels[tree.root()] = "DATA";
    scan(tree.root());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_THAT(items.line(0),
                ::testing::StartsWith(". | DATA | 000000000000 | " + tree.root() + " | x | "));
    EXPECT_THAT(items.line(1), ::testing::StartsWith(": | DATA | 000000002048 | " +
                                                     tree.path("x/") + " | big.bin | "));
}

// A label may hold the field separator; the line shows it with a broken bar so that no layout
// reads the label's bar as the end of a field.
TEST_F(ScanDriverTest, AVolumeLabelCannotShiftFields) {
    // Each of the three labels is tried in all five layouts. Fields read back with the same layout
    // must still give the right path, file and size.
    tree.file("d/f.txt", 5);
    state.retrieveVolumename = true;
    fs.volumes = {tree.root()};
    const std::pair<std::string, std::string> labels[] = {
        {"A | B", "A \xC2\xA6 B"}, {"A |", "A \xC2\xA6"}, {"| B", "\xC2\xA6 B"}};
    for (const auto& [label, shown] : labels) {
        fs.labels[tree.root()] = label;
        for (Layout layout : {Layout::SortPath, Layout::Unsorted, Layout::SortName,
                              Layout::SortSize, Layout::SortDate}) {
            SCOPED_TRACE(label + " in layout " + static_cast<char>(layout));
            state.sortOutput = layout;
            scan(tree.path("d"));
            ASSERT_EQ(items.size(), 1u);
            const ItemFields fields = getItemListFields(items.line(0), layout);
            EXPECT_EQ(fields.volume, shown);
            EXPECT_EQ(fields.path, tree.path("d/"));
            EXPECT_EQ(fields.file, "f.txt");
            EXPECT_EQ(fields.size, layoutSizeText(5, layout));
        }
    }
    // The label itself is kept for whatever shows the volume.
    EXPECT_EQ(state.selName, "| B");
}

// Subfolders are not scanned for hits, yet the size walk still covers x/y: 3000 + 1000 bytes.
TEST_F(ScanDriverTest, CalculatedDirectorySizesInKilobytes) {
    tree.file("x/a", 3000);
    tree.file("x/y/b", 1000);
    criteria.includeDirectories = true;
    criteria.scanSubDirectories = false;
    state.calcDirSize = true;
    // The Calc_Dir line appears only with full logging on.
    log.setLogAll(true);
    scan(tree.root());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_THAT(items.line(0), HasSubstr(" | x | 4 | "));  // 4000 bytes round to 4 KB
    EXPECT_TRUE(logged("Calc_Dir=" + tree.path("x") + " size=4 sub=1 files=3"));
}

// "Temp" skips both Temp and Temporary as a text prefix. "OTHER" does not match Other, and the
// "Other/" entry is marked false, so Other is still walked.
TEST_F(ScanDriverTest, SkipListIsATextPrefix) {
    tree.file("Temp/a.txt");
    tree.file("Temporary/b.txt");
    tree.file("Other/c.txt");
    state.skipList = {
        {tree.path("Temp"), true}, {tree.path("OTHER"), true}, {tree.path("Other/"), false}};
    scan(tree.root());
    EXPECT_THAT(names(), ElementsAre("Other/c.txt"));
    // Skipped counts each bypassed folder once.
    EXPECT_THAT(driver.closingLine(), HasSubstr(" Skipped=2 "));
    EXPECT_TRUE(logged("Bypassed directory in Skip list: " + tree.path("Temp/")));
    EXPECT_TRUE(logged("Bypassed directory in Skip list: " + tree.path("Temporary/")));
}

// When the start folder itself falls under a skip entry, the walk logs that and enters everything
// below it, inner included.
TEST_F(ScanDriverTest, StartingInsideTheSkipListScansEverything) {
    tree.file("Temp/a.txt");
    tree.file("Temp/inner/b.txt");
    state.skipList = {{tree.path("Temp"), true}};
    scan(tree.path("Temp"));
    EXPECT_THAT(names(), ElementsAre("Temp/a.txt", "Temp/inner/b.txt"));
    EXPECT_TRUE(logged("Scanning directory in Skip list: " + tree.path("Temp")));
    EXPECT_THAT(driver.closingLine(), HasSubstr(" Skipped=0 "));
}

// Fifty folders with events every 10 entries; the third event run presses Stop.
TEST_F(ScanDriverTest, StopEndsTheWalkAndIsReportedOnce) {
    for (int i = 0; i < 50; ++i)
        tree.file("d" + std::to_string(i) + "/f.txt");
    state.stopIntvl = 10;
    ui.onEvents = [&](int run) {
        if (run == 3)
            driver.stopCommand();
    };
    scan(tree.root());
    EXPECT_LT(items.size(), 50u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Scan stopped at user request");
    EXPECT_EQ(loggedCount("Scan stopped at user request"), 1);
    EXPECT_TRUE(logged("ESC_or_STOP_pressed=Yes"));
    // The stop flag is cleared again once the scan ends.
    EXPECT_FALSE(state.cancelStopEsc);
}

// One folder of many entries: events run every StopIntvl entries while it is being read, not
// only once it has been read whole, and Stop ends the listing itself.
TEST_F(ScanDriverTest, EventsRunWhileOneLargeFolderIsRead) {
    for (int i = 0; i < 500; ++i)
        tree.file("f" + std::to_string(i));
    // Stop comes at the fifth event run, before the listing of the single folder has finished.
    state.stopIntvl = 10;
    std::size_t listedWhenStopped = 0;
    ui.onEvents = [&](int run) {
        if (run == 5) {
            listedWhenStopped = items.size();
            driver.stopCommand();
        }
    };
    scan(tree.root());
    EXPECT_EQ(listedWhenStopped, 0u);  // still reading the folder
    EXPECT_TRUE(items.empty());
    // The listing was cut short, so no entry was counted or tested.
    EXPECT_THAT(driver.closingLine(), HasSubstr(" Entries=0 "));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Scan stopped at user request");
}

// The question comes every itemLimit hits: at 3 the answer is Yes and the walk goes on; at 6 it is
// No and the scan ends with 6 items.
TEST_F(ScanDriverTest, ItemLimitQuestion) {
    for (int i = 0; i < 10; ++i)
        tree.file("f" + std::to_string(i));
    state.itemLimit = 3;
    ui.answers = {Answer::Yes, Answer::No};
    scan(tree.root());
    EXPECT_EQ(items.size(), 6u);
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[0].text, "3 items found, continue?");
    EXPECT_EQ(ui.questions[1].text, "6 items found, continue?");
}

TEST_F(ScanDriverTest, AppendCountsTheLinesAlreadyThere) {
    tree.file("a/x.txt");
    tree.file("b/y.txt");
    tree.file("b/z.txt");
    // The first scan leaves one line, x.txt, in the list.
    scan(tree.path("a"));
    criteria.appendResults = true;
    state.itemLimit = 2;
    ui.answers = {Answer::No};
    scan(tree.path("b"));
    EXPECT_EQ(ui.questions.size(), 0u);  // asked at 1 + 2 hits, only 2 came
    // Items_Found includes the line kept from the first scan, while Files counts only the 2 files
    // of this walk.
    EXPECT_THAT(driver.closingLine(), HasSubstr("Items_Found=3 Dir=0 Files=2 "));
}

// Lists only the selected folder with *.*. That is why a.txt is found despite the *.doc argument
// and sub/c.txt is not.
TEST_F(ScanDriverTest, DirAllListsTheFolderAloneAndRestoresTheArgument) {
    tree.file("a.txt");
    tree.file("b.doc");
    tree.file("sub/c.txt");
    criteria.scanArgument = "*.doc";
    criteria.appendResults = true;
    items.add("old line");
    state.selectedDir = tree.root();
    driver.dirAllCommand();
    // The old line is gone, so this command does not append even with appendResults set.
    EXPECT_THAT(names(), ElementsAre("a.txt", "b.doc"));
    EXPECT_EQ(criteria.scanArgument, "*.doc");
    EXPECT_FALSE(state.currentDirAll);
    EXPECT_TRUE(logged("Dir *.* "));
}

TEST_F(ScanDriverTest, CustomScanStringRunsAndRestores) {
    tree.file("a.png");
    tree.file("b.txt");
    // Custom command number 2 reads custOpt[1].
    state.custOpt[1] = "*.png *.gif";
    state.selectedDir = tree.root();
    driver.customScanCommand(2);
    EXPECT_THAT(names(), ElementsAre("a.png"));
    // Afterwards the argument is back to *.*, and the custom string heads the scan history.
    EXPECT_EQ(criteria.scanArgument, "*.*");
    EXPECT_TRUE(logged("ScanExt=*.png *.gif"));
    EXPECT_EQ(state.scanHistory.front(), "*.png *.gif");
}

// Names with the field separator, a newline, a leading dash, quotes and invalid UTF-8 are placed
// in a folder whose name also holds the separator.
TEST_F(ScanDriverTest, OddNamesAreListedWithTheirExactBytes) {
    const std::vector<std::string> odd = {"pipe | name.txt", "new\nline",       "-dash",
                                          "\"quoted\"",      "bad\xFF\xFEutf8", "it's"};
    for (const std::string& name : odd)
        tree.file("d | x/" + name);
    scan(tree.root());
    std::vector<std::string> expected;
    for (const std::string& name : odd)
        expected.push_back("d | x/" + name);
    std::vector<std::string> found = names();
    // Both lists are sorted, so the order of the listing does not matter.
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

TEST_F(ScanDriverTest, MissingStartDirectoryIsReported) {
    scan(tree.path("missing"));
    // The path is reported with a trailing slash.
    EXPECT_TRUE(logged("Path not found: " + tree.path("missing/")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Path not found: " + tree.path("missing/"));

    ui.messages.clear();
    // The same failure is logged but not shown once pop-ups are suppressed.
    state.suppressPopUpMsg = true;
    scan(tree.path("missing"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ScanDriverTest, UnreadableDirectoryIsCountedAsDenied) {
    tree.file("locked/a.txt");
    tree.file("open/b.txt");
    // The listing of locked/ is refused outright, so it adds to Denied and open/ is still walked.
    fs.denied = tree.path("locked/");
    scan(tree.root());
    EXPECT_THAT(names(), ElementsAre("open/b.txt"));
    EXPECT_THAT(driver.closingLine(), HasSubstr(" Denied=1 "));
    EXPECT_TRUE(logged("Access denied: " + tree.path("locked/")));
}

TEST_F(ScanDriverTest, EntriesOfAFolderThatCannotBeEnteredAreCountedAndLogged) {
    tree.file("locked/a.txt");
    tree.file("locked/b.txt");
    ::chmod(tree.path("locked").c_str(), 0444);  // read, but not enter
    PermissionBitsApply permissionBits;
    struct stat st {};
    // If an entry can still be examined, for example when running with full rights, the bits do
    // not apply here and the test is skipped.
    if (::lstat(tree.path("locked/a.txt").c_str(), &st) == 0)
        GTEST_SKIP() << "permission bits cannot be made to apply here";
    scan(tree.root());
    // ". .. locked" and ". .. a.txt b.txt"
    EXPECT_THAT(driver.closingLine(), HasSubstr("Items_Found=0 Dir=1 Files=0 Entries=7 Denied=1 "));
    EXPECT_TRUE(logged("Access denied: " + tree.path("locked/")));
    EXPECT_TRUE(logged("Access denied: " + tree.path("locked/a.txt")));
    EXPECT_TRUE(logged("Access denied: " + tree.path("locked/b.txt")));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ScanDriverTest, ASubFolderThatVanishesIsLoggedAndSkipped) {
    tree.file("gone/a.txt");
    tree.file("kept/b.txt");
    // gone is removed after the root listing already holds it, so the driver finds it missing when
    // it tries to enter.
    fs.afterListing = [&](const std::string& dir) {
        if (dir == tree.root())
            std::filesystem::remove_all(tree.path("gone"));
    };
    scan(tree.root());
    EXPECT_THAT(names(), ElementsAre("kept/b.txt"));
    EXPECT_TRUE(logged("Path not found: " + tree.path("gone/")));
    EXPECT_TRUE(ui.messages.empty());  // only a missing start folder is shown
}

TEST_F(ScanDriverTest, AFolderSwappedForALinkIsSkippedAsGone) {
    TempTree outside;
    outside.file("secret.txt");
    tree.file("sub/mine.txt");
    tree.file("z.txt");
    // After the root is listed, sub is renamed and replaced by a link to another tree. The walk
    // must not follow the link, so secret.txt never appears, and sub.old, made after the listing,
    // is not seen either.
    fs.afterListing = [&](const std::string& dir) {
        if (dir != tree.root())
            return;
        ::rename(tree.path("sub").c_str(), tree.path("sub.old").c_str());
        ::symlink(outside.root().c_str(), tree.path("sub").c_str());
    };
    scan(tree.root());
    EXPECT_THAT(names(), ElementsAre("z.txt"));
    EXPECT_TRUE(logged("Path not found: " + tree.path("sub/")));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ScanDriverTest, KernelFileSystemsAreEnteredOnlyWhenTheScanStartsThere) {
    tree.file("a.txt");
    tree.dir("proc");
    // Mounting needs privileges, so the test is skipped where mount fails.
    if (::mount("proc", tree.path("proc").c_str(), "proc", 0, nullptr) != 0)
        GTEST_SKIP() << "cannot mount a proc file system here: " << std::strerror(errno);
    // Detaches the mount when the test ends, even after a failed expectation.
    struct Unmount {
        std::string point;
        ~Unmount() { ::umount2(point.c_str(), MNT_DETACH); }
    } unmount{tree.path("proc")};

    criteria.includeDirectories = true;
    scan(tree.root());
    // The proc folder line comes before a.txt.
    EXPECT_THAT(names(), ElementsAre("proc", "a.txt"));  // listed, not entered
    // Nor walked for its size.
    state.calcDirSize = true;
    log.setLogAll(true);
    scan(tree.root());
    EXPECT_THAT(names(), ElementsAre("proc", "a.txt"));
    const std::string sized = "Calc_Dir=" + tree.path("proc");
    EXPECT_TRUE(std::none_of(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
        return line.find(sized) != std::string::npos;
    }));
    state.calcDirSize = false;

    // Started inside the kernel file system itself, the walk does enter it and finds meminfo.
    criteria.includeDirectories = false;
    criteria.scanArgument = "meminfo";
    scan(tree.path("proc"));
    EXPECT_THAT(names(), ElementsAre("proc/meminfo"));
}

TEST_F(ScanDriverTest, InvalidMaskEndsTheScanWithAnError) {
    tree.file("a.txt");
    // The unclosed set makes the mask invalid.
    criteria.scanArgument = "*[a";
    scan(tree.root());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    // The message shows the mask upper-cased, and the position counts from 1: '[' is the 2nd
    // character.
    EXPECT_EQ(ui.messages[0].text, "'*[A' is an invalid mask at (2)");
    // The item list is left in its updating state and the driver is no longer running.
    EXPECT_TRUE(items.updating());
    EXPECT_FALSE(driver.running());
}

TEST_F(ScanDriverTest, InvalidCriteriaAreReportedBeforeTheWalk) {
    tree.dir("empty");
    // Both an existing and a missing folder are tried, with a bad mask and with a bad regular
    // expression.
    for (const std::string dir : {"empty", "missing"}) {
        for (const bool regex : {false, true}) {
            SCOPED_TRACE(dir + (regex ? " regex" : " mask"));
            ui.messages.clear();
            criteria.regularExpression = regex;
            criteria.scanArgument = regex ? "a(" : "*[a";
            scan(tree.path(dir));
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
            EXPECT_THAT(ui.messages[0].text,
                        HasSubstr(regex ? "Invalid regular expression 'a(': " : "invalid mask"));
            // The criteria are checked first, so a missing folder is never reported.
            EXPECT_FALSE(logged("Path not found: " + tree.path(dir + "/")));
        }
    }
}

TEST_F(ScanDriverTest, RegexSearchesPathsOfThousandsOfBytes) {
    // 300 levels of "directory/": a path of some 3,000 bytes, searched a character at a time.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "directory/";
    tree.file(deep + "bottom.txt");
    // With matchPath the expression is matched against the path as well as the name.
    criteria.scanArgument = "(.)*bottom";
    criteria.regularExpression = true;
    criteria.matchPath = true;
    scan(tree.root());
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    EXPECT_THAT(names(), ElementsAre(deep + "bottom.txt"));
}

TEST_F(ScanDriverTest, CriteriaChangedDuringTheScanCountFromTheNextEntry) {
    for (int i = 0; i < 30; ++i)
        tree.file("f" + std::to_string(100 + i) + ".txt");
    state.stopIntvl = 10;
    // Every event run, the first included, changes the argument to one that matches none of the 30
    // files.
    ui.onEvents = [&](int) { criteria.scanArgument = "nothing"; };
    scan(tree.root());
    // Events run once when the folder opens, before any entry is tested.
    EXPECT_EQ(items.size(), 0u);
}

TEST_F(ScanDriverTest, ThisPCWalksEveryVolumeThenTheIncludeList) {
    tree.file("v1/a.txt");
    tree.file("v2/b.txt");
    tree.file("inc/c.txt");
    fs.volumes = {tree.path("v1/"), tree.path("v2/")};
    fs.labels = {{tree.path("v1/"), "ONE"}};
    state.retrieveVolumename = true;
    state.scanIncList = true;
    state.includeList = {{tree.path("inc"), true}, {tree.path("v1"), false}};
    // Walks v1 and v2, then inc. The v1 include entry is marked false, so a.txt appears once.
    // Volumes without a label show "unknown".
    scan(std::string(ThisPC));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_THAT(items.line(0), HasSubstr(": | ONE | "));
    EXPECT_THAT(items.line(1), HasSubstr(": | unknown | "));
    EXPECT_THAT(items.line(2), HasSubstr(": | unknown | "));

    items.clear();
    // With the list tab chosen, the scan walks the enabled include entries rather than the given
    // folder, so only inc/c.txt is found.
    state.leftTab = LeftTab::List;
    scan(tree.path("v1"));
    EXPECT_THAT(names(), ElementsAre("inc/c.txt"));
}

TEST_F(ScanDriverTest, DeepTreeDoesNotExhaustTheStack) {
    // 10,000 levels: far beyond PATH_MAX, so the folders are made relative to each other.
    constexpr int depth = 10000;
    // Each level is made and opened relative to the one before, so no full path is ever built.
    int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(::mkdirat(fd, "d", 0755), 0);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    ::close(::openat(fd, "leaf.txt", O_WRONLY | O_CREAT, 0644));
    ::close(fd);

    scan(tree.root());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_THAT(items.line(0), HasSubstr(" | leaf.txt | 0 | "));
    // Each of the 10,000 levels counts as a directory.
    EXPECT_THAT(driver.closingLine(), HasSubstr(" Dir=10000 "));
}

TEST(ScanHistoryTest, KeepsArgumentsOnceAndTrims) {
    std::vector<std::string> history{"*.txt", "*.doc", "*.png"};
    // "*.DOC" matches "*.doc" regardless of case, and its index is returned without moving it.
    EXPECT_EQ(addToHistory(history, "*.DOC", 17), 1);  // found where it stands
    EXPECT_THAT(history, ElementsAre("*.txt", "*.doc", "*.png"));
    // After trimming to 2 and inserting on top, the list holds 3 entries.
    EXPECT_EQ(addToHistory(history, "*.gif", 2), 0);  // trimmed to 2, then inserted on top
    EXPECT_THAT(history, ElementsAre("*.gif", "*.txt", "*.doc"));
    // An empty argument is refused with -1.
    EXPECT_EQ(addToHistory(history, "", 2), -1);
}

}  // namespace
}  // namespace kestrix
