// Copy and move of the selected lines: the names renamed on the way, the target paths, and the
// runs on the real file system with their questions, counts, markers, log and summary lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FileOpsFixture.h"
#include "SmallDisk.h"
#include "core/fileops/CopyMoveName.h"
#include "core/fileops/CopyMoveRun.h"

namespace kestrix {
namespace {

using fixture::SmallDisk;
using testfiles::readFile;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Renaming is turned on, and the separator is used only when it is non-empty. Passing "" therefore
// switches it off, which the "x007.txt" case relies on.
CopyMoveChoices numbered(NumberPosition position, const std::string& separator, int zeroFill) {
    CopyMoveChoices choices;
    choices.renameDuring = true;
    choices.number = position;
    choices.useSeparator = !separator.empty();
    choices.separator = separator;
    choices.zeroFill = zeroFill;
    return choices;
}

TEST(CopyMoveName, RenamesAsTheGroupSays) {
    // The "*.*" to "photo" pair replaces the whole name part and keeps the extension. The number
    // goes in front with "_" and is zero-filled to 3 digits, so counter "1" becomes "001" and
    // a.jpg becomes "001_photo.jpg".
    CopyMoveChoices photo = numbered(NumberPosition::Before, "_", 3);
    photo.oldText = "*.*";
    photo.newText = "photo";
    EXPECT_EQ(copyMoveName("a.jpg", photo, "1"), "001_photo.jpg");
    EXPECT_EQ(copyMoveName("c.gif", photo, "2"), "002_photo.gif");

    const CopyMoveChoices suffix = numbered(NumberPosition::After, "-", 2);
    // The number goes after the name with "-", filled to 2 digits: "x" + "-" + "01" + ".txt". In
    // the next case a fill of 0 and no separator leave the counter text "007" as given, which
    // gives "x007.txt".
    EXPECT_EQ(copyMoveName("x.txt", suffix, "1"), "x-01.txt");
    EXPECT_EQ(copyMoveName("x.txt", numbered(NumberPosition::After, "", 0), "007"), "x007.txt");

    // Only the first "a" is replaced ("bAnana"). The prefix goes in front, and the suffix goes
    // before the last extension only, so "banana.tar.gz" becomes "p-bAnana.tar" + "-s" + ".gz".
    // "none" has no "a" and no dot, so it only gains the prefix and suffix.
    CopyMoveChoices replace;
    replace.renameDuring = true;
    replace.oldText = "a";
    replace.newText = "A";
    replace.prefix = "p-";
    replace.suffix = "-s";
    EXPECT_EQ(copyMoveName("banana.tar.gz", replace, "1"), "p-bAnana.tar-s.gz");
    EXPECT_EQ(copyMoveName("none", replace, "1"), "p-none-s");

    // This copy keeps every rename text but turns renaming off, so the name passes through
    // unchanged.
    CopyMoveChoices off = replace;
    off.renameDuring = false;
    EXPECT_EQ(copyMoveName("banana.txt", off, "1"), "banana.txt");
}

TEST(CopyMoveName, TheFullPathKeepsTheSourceFoldersBelowTheTarget) {
    // With the full path on, the source folders "a/b" are rebuilt under the target. With it off,
    // only the target and the given name are used, which is "y.txt" here. A source at the root
    // adds no folder.
    EXPECT_EQ(copyMoveTarget("/t/", "/a/b/x.txt", "x.txt", true), "/t/a/b/x.txt");
    EXPECT_EQ(copyMoveTarget("/t/", "/a/b/x.txt", "y.txt", false), "/t/y.txt");
    EXPECT_EQ(copyMoveTarget("/t/", "/x.txt", "x.txt", true), "/t/x.txt");
}

// The dialog stub returns the member `choices` as they are at each call, so a test can change them
// between runs.
class CopyMoveRunTest : public fixture::FileOpsTest {
protected:
    CopyMoveChoices choices;

    void SetUp() override {
        tree.dir("to");
        choices.targetDirectory = tree.path("to");  // with its trailing '/'
    }

    std::optional<CopyMoveResult> run(CopyMoveAction action) {
        return copyMoveSelectedItems(env, action, [this](CopyMoveAction) { return choices; });
    }
};

// b.png keeps its line after its file is removed, so its copy fails. The number only advances
// after a success: a.jpg takes 001, b.png tries 002 and fails, and c.gif then takes 002.
TEST_F(CopyMoveRunTest, NumbersAdvanceOnlyAfterALineWasDone) {
    const std::string a = file("a.jpg");
    file("b.png");
    file("c.gif");
    ::unlink(tree.path("b.png").c_str());  // its line stays: the copy fails
    // numbered() returns fresh choices, which drops the target set in SetUp, so the target is set
    // again here.
    choices = numbered(NumberPosition::Before, "_", 3);
    choices.targetDirectory = tree.path("to/");
    choices.oldText = "*.*";
    choices.newText = "photo";
    // With Log all on, the summary line is also written to the log, as the last check shows.
    log.setLogAll(true);
    const auto result = run(CopyMoveAction::Copy);
    ASSERT_TRUE(result);
    EXPECT_EQ(readFile(tree.path("to/001_photo.jpg")), "x");
    EXPECT_EQ(readFile(tree.path("to/002_photo.gif")), "x");
    EXPECT_EQ(result->counts.done, 2);
    EXPECT_EQ(result->skipped, 1);
    // Only the failure is asked about, and the run then goes on to c.gif. The question and the log
    // both show the target name that was tried, 002_photo.png.
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_THAT(questions()[0], StartsWith("Copy failed for: " + tree.path("b.png") + "\r\n" +
                                           tree.path("to/002_photo.png")));
    EXPECT_THAT(questions()[0], HasSubstr("\r\ncontinue with next items or Cancel?"));
    EXPECT_THAT(logTexts(), Contains("Copy_Failed=" + tree.path("b.png") +
                                     " To=" + tree.path("to/002_photo.png")));
    EXPECT_THAT(logTexts(), Contains("Copied=" + a + " To=" + tree.path("to/001_photo.jpg")));
    EXPECT_THAT(ui.status(), StartsWith("Copy=2 Skipped=1 Total=3 Time="));
    EXPECT_THAT(logTexts().back(), StartsWith("Copy=2 Skipped=1 Total=3 Time="));  // with Log all
    EXPECT_EQ(items.size(), 3u);  // a copy leaves its lines
}

TEST_F(CopyMoveRunTest, AnExistingTargetIsKeptReplacedOrSkipped) {
    const std::string x = file("x.txt", "new");
    testfiles::writeFile(tree.path("to/x.txt"), "old");

    // Neither skip nor replace is set, so the existing file is kept and the copy takes "x
    // (0).txt". The two later runs use the same source against the same target.
    run(CopyMoveAction::Copy);  // both stay: the copy takes the next free name
    EXPECT_EQ(readFile(tree.path("to/x.txt")), "old");
    EXPECT_EQ(readFile(tree.path("to/x (0).txt")), "new");

    choices.skipExisting = true;
    // Turning on the stopwatch log sends the summary to the log, with the skip counted as Skipped
    // rather than done.
    log.setLogStopwatch(true);
    run(CopyMoveAction::Copy);
    EXPECT_THAT(logTexts(), Contains("CopySkipped=" + x));
    EXPECT_THAT(ui.status(), StartsWith("Copy=0 Skipped=1 Total=1 Time="));
    EXPECT_THAT(logTexts().back(), StartsWith("Copy=0 Skipped=1 Total=1 Time="));

    choices.skipExisting = false;
    choices.replaceExisting = true;
    // Replace overwrites the existing "old" target with the source's content.
    run(CopyMoveAction::Copy);
    EXPECT_EQ(readFile(tree.path("to/x.txt")), "new");
}

TEST_F(CopyMoveRunTest, AFileOntoItselfIsRefusedWithTheReason) {
    // The source already sits in the target folder, so source and target are the same path. The
    // run asks with the reason and leaves the content untouched.
    const std::string x = file("to/x.txt", "mine");
    run(CopyMoveAction::Copy);
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_THAT(questions()[0], HasSubstr("Source and target are the same entry"));
    EXPECT_EQ(readFile(x), "mine");
}

TEST_F(CopyMoveRunTest, MovedLinesGoAndAFailedMoveKeepsItsLine) {
    // b's file is removed, and "z unselected" is listed but not selected. After the move, a and c
    // lose their lines. b's failed line and the unselected line remain, and b's is now first.
    // Total counts only the 3 selected lines. The Move failure text differs from Copy's: there is
    // no colon, and it says "(Yes)".
    file("a");
    file("b");
    file("c");
    ::unlink(tree.path("b").c_str());
    line(tree.path("z unselected"), false);
    const auto result = run(CopyMoveAction::Move);
    ASSERT_TRUE(result);
    EXPECT_EQ(readFile(tree.path("to/a")), "x");
    EXPECT_FALSE(exists(tree.path("a")));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_THAT(items.line(0), HasSubstr("| b |"));
    EXPECT_THAT(questions()[0], StartsWith("Move failed for " + tree.path("b") + "\r\n"));
    EXPECT_THAT(questions()[0], HasSubstr("\r\ncontinue with next items (Yes) or Cancel?"));
    EXPECT_THAT(ui.status(), StartsWith("Move=2 Skipped=1 Total=3 Time="));
}

TEST_F(CopyMoveRunTest, AMoveAcrossFileSystemsOfAFolderWithALink) {
    // A separate 1 MiB file system puts the target on another device. The test is skipped when it
    // cannot be mounted.
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    tree.file("dir/sub/f", 10);
    // exists() uses lstat, so the later check finds the link itself, whether or not its own target
    // was carried along.
    ASSERT_EQ(::symlink("/etc", tree.path("dir/link").c_str()), 0);
    line(tree.path("dir"));
    choices.targetDirectory = disk.root();
    run(CopyMoveAction::Move);
    EXPECT_FALSE(exists(tree.path("dir")));
    EXPECT_EQ(readFile(disk.path("dir/sub/f")).size(), 10u);
    EXPECT_TRUE(exists(disk.path("dir/link")));
    EXPECT_TRUE(items.empty());
    EXPECT_GE(treeRefreshes, 1);  // a folder was moved
}

TEST_F(CopyMoveRunTest, AMissingTargetIsCreatedOnYesAndEndsTheRunOnNo) {
    file("f");
    // The target has no trailing '/', yet the question shows it with one appended. No ends the run
    // before any line is reached (Total=0) and creates nothing. A second run answered Yes creates
    // both nested folders and logs the creation.
    choices.targetDirectory = tree.path("new/deep");
    ui.answers = {Answer::No};
    run(CopyMoveAction::Copy);
    EXPECT_THAT(questions(),
                ElementsAre(tree.path("new/deep/") + "\r\n" + " does not exist, create it (Y/N)?"));
    EXPECT_THAT(messages(), ElementsAre("Copy/Move stopped at user request"));
    EXPECT_THAT(ui.status(), StartsWith("Copy=0 Skipped=0 Total=0 Time="));
    EXPECT_FALSE(exists(tree.path("new")));

    ui.answers = {Answer::Yes};
    run(CopyMoveAction::Copy);
    EXPECT_EQ(readFile(tree.path("new/deep/f")), "x");
    EXPECT_THAT(logTexts(), Contains("Create_directory=" + tree.path("new/deep/")));
}

TEST_F(CopyMoveRunTest, TheFullPathMakesTheSourceFoldersBelowTheTarget) {
    const std::string f = file("a/b/f");
    choices.fullPath = true;
    run(CopyMoveAction::Copy);
    // `f` is absolute, so dropping its leading '/' gives the path that is rebuilt under "to/".
    EXPECT_EQ(readFile(tree.path("to/") + f.substr(1)), "x");
}

TEST_F(CopyMoveRunTest, RenameConfirmationsAndCancelEndTheRun) {
    state.stopIntvl = 1;
    file("a");
    file("b");
    // Confirming renames asks once per line, showing the new name "p" + "a". Cancel on the first
    // line ends the run: nothing is copied, b is never asked about, and the line that was reached
    // counts in Total=1.
    env.confirm.renameFiles = true;
    choices.renameDuring = true;
    choices.prefix = "p";
    ui.answers = {Answer::Cancel};
    run(CopyMoveAction::Copy);
    EXPECT_THAT(questions(), ElementsAre("Copy " + tree.path("a") + " as \r\npa ? "));
    EXPECT_THAT(messages(), ElementsAre("Copy/Move stopped at user request"));
    EXPECT_FALSE(exists(tree.path("to/pa")));
    EXPECT_THAT(ui.status(), StartsWith("Copy=0 Skipped=0 Total=1 Time="));
}

TEST_F(CopyMoveRunTest, StopEndsTheRunBeforeTheNextLine) {
    state.stopIntvl = 1;
    file("a");
    file("b");
    // Stop arrives once the first file is in place.
    ui.onEvents = [this](int) { state.cancelStopEsc = exists(tree.path("to/a")); };
    run(CopyMoveAction::Copy);
    EXPECT_TRUE(exists(tree.path("to/a")));
    EXPECT_FALSE(exists(tree.path("to/b")));
    EXPECT_THAT(messages(), ElementsAre("Copy/Move stopped at user request"));
    EXPECT_THAT(logTexts(), Contains("Copy/Move stopped at user request"));
}

TEST_F(CopyMoveRunTest, AnEmptyListNoSelectionAndACancelledDialog) {
    // An empty list returns no result and sets no status line. An unselected line gives a message
    // and a zero summary. A dialog that returns nothing gives a zero summary and logs "Copy 0
    // items".
    EXPECT_FALSE(run(CopyMoveAction::Copy));
    EXPECT_THAT(messages(), ElementsAre("Cannot Copy from empty item list"));
    EXPECT_THAT(ui.statuses, IsEmpty());

    line(tree.path("a"), false);
    run(CopyMoveAction::Move);
    EXPECT_EQ(messages().back(), "No items selected to Move");
    EXPECT_THAT(ui.status(), StartsWith("Move=0 Skipped=0 Total=0 Time="));

    items.setSelected(0, true);
    copyMoveSelectedItems(env, CopyMoveAction::Copy, [](CopyMoveAction) { return std::nullopt; });
    EXPECT_THAT(ui.status(), StartsWith("Copy=0 Skipped=0 Total=0 Time="));
    EXPECT_EQ(logTexts().back(), "Copy 0 items");
}

}  // namespace
}  // namespace kestrix
