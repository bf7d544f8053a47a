/*
 * Checks planRenames, which works out, for each selected line of an ItemList, the rename the rules
 * would give without touching the disk. It reports the target path, whether that target clashes
 * with another line of the batch or with an entry already on disk, and why the rename would fail.
 * Each test builds real entries in a TempTree, adds lines for them through line(), calls plan()
 * and compares the PlannedRename records with the visited, clashes and failures counters. A
 * pattern the regex engine rejects makes planRenames return an error text instead of a plan.
 */
#include "core/rename/RenamePlan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RenameFixture.h"
#include "TempTree.h"
#include "core/base/Text.h"

namespace kestrix {
namespace {

using fixture::TempTree;
using fixture::TestSources;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class RenamePlanTest : public ::testing::Test {
protected:
    // The expected line numbers, such as 2 for two.txt below, assume each line keeps the position
    // of the line() call that added it.
    RenamePlanTest() { items.setSorted(false); }

    // Adds a selected line for the entry `relative` of the tree (a folder when `directory`).
    void line(const std::string& relative, bool directory = false, bool selected = true) {
        // The line stores the full path split into folder and last component, so callers pass
        // paths relative to the tree; attr "." marks a folder and ":" a file, which the change's
        // directory flag follows.
        const std::string full = tree.path(relative);
        ItemFields fields{directory ? "." : ":",
                          "vol",
                          std::string(directoryPart(full)),
                          std::string(lastComponent(full)),
                          "0",
                          "2024-03-05 09:08"};
        items.setSelected(items.add(formatItemEntry(fields, Layout::SortPath)), selected);
    }

    RenamePlan plan(const RenameRules& rules) {
        RenamePlan result;
        const auto error = planRenames(items, Layout::SortPath, rules, t.sources, result);
        // gtest streams the message only when the check fails, so *error is dereferenced only when
        // planRenames did return an error.
        EXPECT_FALSE(error) << *error;
        return result;
    }

    // Only the name of each change's target, "" for a change that would fail.
    std::vector<std::string> targetNames(const RenamePlan& p) {
        std::vector<std::string> names;
        for (const PlannedRename& change : p.changes)
            names.emplace_back(lastComponent(change.toPath));
        return names;
    }

    TempTree tree;
    TestSources t;
    ItemList items;
};

TEST_F(RenamePlanTest, NamesTakenInTheBatchOrOnDiskGetSuffixes) {
    for (const char* name : {"one.txt", "two.txt", "three.txt", "kept.txt", "new (0) (1).txt"})
        tree.file(name);
    line("one.txt");
    line("kept.txt", false, false);  // not selected: stays where it is
    line("two.txt");
    line("three.txt");
    RenameRules rules;
    rules.templateText = "new";

    RenamePlan p = plan(rules);
    // Template "new" sends all three selected files to new.txt: two.txt finds it taken by
    // one.txt's planned name and gets " (0)"; three.txt finds new.txt and new (0).txt taken in the
    // batch and new (0) (1).txt on disk, so it ends with a third piece, " (2)".
    EXPECT_THAT(targetNames(p),
                ::testing::ElementsAre("new.txt", "new (0).txt", "new (0) (1) (2).txt"));
    EXPECT_FALSE(p.changes[0].clashesInBatch || p.changes[0].clashesOnDisk);
    EXPECT_TRUE(p.changes[1].clashesInBatch);
    EXPECT_FALSE(p.changes[1].clashesOnDisk);
    EXPECT_EQ(p.changes[1].line, 2u);
    EXPECT_EQ(p.changes[1].fromPath, tree.path("two.txt"));
    EXPECT_EQ(p.visited, 3u);
    // Two of the three changes needed a suffix; the first took new.txt unchallenged.
    EXPECT_EQ(p.clashes, 2u);
    EXPECT_EQ(p.failures, 0u);
    // Nothing changed on disk.
    EXPECT_TRUE(t.fs.exists(tree.path("one.txt")));
    EXPECT_FALSE(t.fs.exists(tree.path("new.txt")));

    // kept.txt is unselected and stays on disk, so one.txt's target clashes on disk but not within
    // the batch.
    rules.templateText = "kept";
    p = plan(rules);
    EXPECT_EQ(targetNames(p)[0], "kept (0).txt");
    EXPECT_TRUE(p.changes[0].clashesOnDisk);
    EXPECT_FALSE(p.changes[0].clashesInBatch);
}

TEST_F(RenamePlanTest, ANameAnEarlierLineGivesUpIsFree) {
    tree.file("a1.txt");
    tree.file("ba1.txt");
    line("a1.txt");   // becomes 1.txt
    line("ba1.txt");  // becomes a1.txt, free by then
    RenameRules rules;
    // With removeAfter left at its default, one character goes from the front of each base: a1
    // becomes 1 and ba1 becomes a1.
    rules.nameOperation = NameOperation::Remove;
    rules.removeCount = 1;
    const RenamePlan p = plan(rules);
    EXPECT_THAT(targetNames(p), ::testing::ElementsAre("1.txt", "a1.txt"));
    // No clash although a1.txt is still on disk while planning: the first line has already given
    // that name up.
    EXPECT_EQ(p.clashes, 0u);
}

TEST_F(RenamePlanTest, UnchangedLinesUseANumberButMakeNoChange) {
    for (const char* name : {"ab", "c", "de"})
        tree.file(name);
    line("ab");
    line("c");  // too short for the insert position: unchanged, still numbered
    line("de");
    RenameRules rules;
    rules.insertText = "#_";
    // The running number starts at 5 and grows by 10 per visited line: ab gets 5 at position 2, c
    // (one character) is left alone but uses 15, and de gets 25.
    rules.insertAt = 2;
    rules.startNumber = 5;
    rules.increment = 10;
    const RenamePlan p = plan(rules);
    EXPECT_THAT(targetNames(p), ::testing::ElementsAre("ab5_", "de25_"));
    // The unchanged line counts as visited though it has no entry in changes.
    EXPECT_EQ(p.visited, 3u);
}

TEST_F(RenamePlanTest, LinesThatWouldFailAreMarked) {
    tree.dir("short");
    tree.dir("dir");
    tree.file("dir/in.txt");
    tree.file("b.txt");
    line("gone.txt");     // no longer on disk
    line("short", true);  // its new name is empty
    line("dir", true);    // renamed first ...
    line("dir/in.txt");   // ... so this one is no longer where its line says
    line("b.txt");
    RenameRules rules;
    rules.caseOperation = CaseOperation::Upper;
    // With regex on and no replaceText, "short" is replaced by nothing and the folder's name
    // becomes empty; every other name only goes to upper case, its extension untouched.
    rules.findText = "short";
    rules.regex = true;
    const RenamePlan p = plan(rules);
    // Every selected line gets a change, failing ones included; a failing change carries its
    // failure text.
    ASSERT_EQ(p.changes.size(), 5u);
    EXPECT_EQ(p.changes[0].failure, "It is no longer there");
    EXPECT_EQ(p.changes[1].failure, "The new name is empty");
    EXPECT_THAT(p.changes[1].toPath, IsEmpty());
    EXPECT_THAT(p.changes[2].failure, IsEmpty());
    EXPECT_TRUE(p.changes[2].directory);
    EXPECT_EQ(p.changes[2].toPath, tree.path("DIR"));
    EXPECT_EQ(p.changes[3].failure, "Its folder is renamed by an earlier line");
    EXPECT_EQ(p.changes[4].toPath, tree.path("B.txt"));
    // gone.txt, short and dir/in.txt fail, and a failure is not counted as a clash.
    EXPECT_EQ(p.failures, 3u);
    EXPECT_EQ(p.clashes, 0u);
}

TEST_F(RenamePlanTest, ACaseChangeAloneIsNoClash) {
    tree.file("a.txt");
    tree.file("A.txt");  // another file where case counts
    line("a.txt");
    RenameRules rules;
    rules.caseOperation = CaseOperation::Upper;
    const RenamePlan p = plan(rules);
    ASSERT_EQ(p.changes.size(), 1u);
    // The target differs from the source only in case, so the existing A.txt is not treated as
    // taken.
    EXPECT_EQ(p.changes[0].toPath, tree.path("A.txt"));
    EXPECT_FALSE(p.changes[0].clashesOnDisk);
    EXPECT_EQ(p.clashes, 0u);
}

TEST_F(RenamePlanTest, ASuffixThatMakesTheNameTooLongFails) {
    const std::string longName = std::string(251, 'x') + ".txt";  // 255 bytes
    tree.file("a.txt");
    tree.file(longName);
    line("a.txt");
    RenameRules rules;
    rules.findText = "*.*";
    // "*.*" replaces the whole base, giving the 255-byte name that already exists; the suffix "
    // (0)" would make it 259 bytes, so the line is marked as an on-disk clash and then fails.
    rules.replaceText = std::string(251, 'x');
    const RenamePlan p = plan(rules);
    ASSERT_EQ(p.changes.size(), 1u);
    EXPECT_TRUE(p.changes[0].clashesOnDisk);
    EXPECT_EQ(p.changes[0].failure, "The new name is longer than 255 bytes");
    EXPECT_EQ(p.failures, 1u);
}

TEST_F(RenamePlanTest, HostileNamesArePlannedByteForByte) {
    const std::vector<std::string> names = {"-a | b.txt", "new\nline.txt", "'q\"uote'.txt",
                                            "\xFF\xFEraw.txt"};
    for (const std::string& name : names) {
        tree.file(name);
        line(name);
    }
    RenameRules rules;
    rules.caseOperation = CaseOperation::Upper;
    const RenamePlan p = plan(rules);
    // Upper case changes only the ASCII letters of the base; the separator, newline, quotes and
    // the two non-UTF-8 bytes pass through, and .txt is kept as it was.
    EXPECT_THAT(targetNames(p), ::testing::ElementsAre("-A | B.txt", "NEW\nLINE.txt",
                                                       "'Q\"UOTE'.txt", "\xFF\xFERAW.txt"));
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(p.changes[i].fromPath, tree.path(names[i]));
    EXPECT_EQ(p.failures, 0u);
}

TEST_F(RenamePlanTest, AnInvalidPatternStopsThePlanWithItsReason) {
    tree.file("a.txt");
    line("a.txt");
    RenameRules rules;
    rules.findText = "[";
    rules.regex = true;
    RenamePlan p;
    // planRenames is called directly, because plan() would count the returned error as a test
    // failure.
    const auto error = planRenames(items, Layout::SortPath, rules, t.sources, p);
    ASSERT_TRUE(error);
    // The text is the regex engine's own compile message, passed on unchanged.
    EXPECT_THAT(*error, HasSubstr("missing terminating ]"));
}

}  // namespace
}  // namespace kestrix
