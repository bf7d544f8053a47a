#include "core/scan/ItemList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "core/scan/ItemStatistics.h"

namespace kestrix {
namespace {

std::vector<std::string> texts(const ItemList& list) {
    return {list.lines().begin(), list.lines().end()};
}

TEST(ItemListTest, SortedInsertionPutsDirectoriesFirstAndFoldsCase) {
    ItemList list;
    list.add(": |  | /d/ | beta | 1 | 2024-01-01 00:00");
    list.add(". |  | /d/ | Zed | 0 | 2024-01-01 00:00");
    list.add(": |  | /d/ | Alpha | 1 | 2024-01-01 00:00");
    EXPECT_EQ(list.line(0), ". |  | /d/ | Zed | 0 | 2024-01-01 00:00");
    EXPECT_EQ(list.line(1), ": |  | /d/ | Alpha | 1 | 2024-01-01 00:00");
    EXPECT_EQ(list.line(2), ": |  | /d/ | beta | 1 | 2024-01-01 00:00");
}

TEST(ItemListTest, SuspendedUpdatingGivesTheSameListAsInsertingOneAtATime) {
    std::mt19937 random(7);
    std::vector<std::string> lines;
    // Enough lines for several runs sorted while collecting, merged in steps; many differ only
    // after a long common part, or only in case.
    for (int i = 0; i < 20000; ++i) {
        lines.push_back(": | " + std::to_string(random() % 997) + " | a folder name longer than " +
                        (i % 3 ? "x" : "X") + std::to_string(random() % 3));
    }
    ItemList oneByOne, batched;
    oneByOne.add("already");
    batched.add("already");
    batched.setSelected(0, true);
    batched.beginUpdate();
    for (const std::string& line : lines) {
        oneByOne.add(line);
        batched.add(line);
    }
    int steps = 0;
    batched.endUpdate([&] { ++steps; });
    EXPECT_EQ(texts(batched), texts(oneByOne));
    EXPECT_GE(steps, 1);
    // The selection of a line already there moves with it.
    const auto at = std::find(batched.lines().begin(), batched.lines().end(), "already");
    EXPECT_TRUE(batched.isSelected(static_cast<std::size_t>(at - batched.lines().begin())));
    EXPECT_EQ(batched.selectedCount(), 1u);
}

// Enough lines for the merge to be cut in two halves merged on two threads; the cut falls among
// equal lines of every run. Equal lines keep the order they were added in (the one there before
// first), and the selection goes with them.
TEST(ItemListTest, AMergeCutInTwoGivesTheOrderOfAStableSortWithTheSelection) {
    std::mt19937 random(11);
    std::vector<std::string> lines{": | 42 | x"};  // there before the update
    for (int i = 0; i < 150000; ++i)
        lines.push_back(": | " + std::to_string(random() % 97) + (i % 2 ? " | x" : " | X"));
    ItemList list;
    list.add(lines[0]);
    list.setSelected(0, true);
    list.beginUpdate();
    for (std::size_t i = 1; i < lines.size(); ++i)
        list.add(lines[i]);
    // Equal lines are told apart by their selection: every third added line is selected.
    const auto chosen = [](std::size_t added) { return added == 0 || added % 3 == 1; };
    for (std::size_t i = 1; i < lines.size(); ++i)
        list.setSelected(i, chosen(i));
    list.endUpdate();

    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ItemList::lineLess(lines[a], lines[b]);
    });
    ASSERT_EQ(list.size(), lines.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_EQ(list.line(i), lines[order[i]]) << "line " << i;
        ASSERT_EQ(list.isSelected(i), chosen(order[i])) << "line " << i;
    }
}

// Lines come folder by folder, as from a walk: runs hold parts of many folders whose paths go
// on well past the bytes every line shares, and names that differ only in case, that are
// prefixes of others, or that are equal; lines already in the list merge in with their
// selection.
TEST(ItemListTest, RunsOfFoldersMergeIntoTheOrderOfInsertingOneAtATime) {
    const std::string names[] = {"a",   "A",        "ab",     "Ab",    "a b",
                                 "a_b", "\xc3\xa4", "readme", "README"};
    std::mt19937 random(3);
    ItemList oneByOne, batched;
    for (const char* old : {": |  | /t/folder 1/ | z | 1", ": |  | /t/ | old | 1"}) {
        oneByOne.add(old);
        batched.add(old);
    }
    const std::string selected = ": |  | /t/ | old | 1";
    batched.setSelected(batched.line(0) == selected ? 0 : 1, true);
    batched.beginUpdate();
    for (int folder = 0; folder < 300; ++folder) {
        std::string path = "/t/";
        for (auto depth = random() % 4; depth > 0; --depth)
            path += (random() % 2 ? "folder " : "FOLDER ") + std::to_string(random() % 5) + "/";
        for (auto n = random() % 60; n > 0; --n) {
            const std::string line = ": |  | " + path + " | " + names[random() % std::size(names)] +
                                     " | " + std::to_string(random() % 3);
            oneByOne.add(line);
            batched.add(line);
        }
    }
    batched.endUpdate();
    ASSERT_EQ(texts(batched), texts(oneByOne));
    EXPECT_EQ(batched.selectedCount(), 1u);
    const auto at = std::find(batched.lines().begin(), batched.lines().end(), selected);
    EXPECT_TRUE(batched.isSelected(static_cast<std::size_t>(at - batched.lines().begin())));
}

// Case pairs, prefixes of each other, bytes on both sides of the letters and of 0x80, and equal
// lines: the sort must give the order of comparing line by line, equal lines as added.
TEST(ItemListTest, SortingGivesTheOrderOfTheLineComparison) {
    const std::string pieces[] = {"a", "A", "b", "B", "_", "[", "\xc3\xa4", "\xff", " | ", "1"};
    std::mt19937 random(11);
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        // All of them share a prefix, which the sort passes over.
        std::string line = ": | /shared/ | ";
        for (auto n = random() % 7; n > 0; --n)
            line += pieces[random() % std::size(pieces)];
        lines.push_back(line);
    }
    ItemList list;
    list.setSorted(false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        list.add(lines[i]);
        list.setSelected(i, i % 3 == 0);
    }
    std::vector<std::pair<std::string, bool>> expected;
    for (std::size_t i = 0; i < lines.size(); ++i)
        expected.emplace_back(lines[i], i % 3 == 0);
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return ItemList::lineLess(a.first, b.first);
    });

    list.sort();
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.line(i), expected[i].first) << "line " << i;
        EXPECT_EQ(list.isSelected(i), expected[i].second) << "line " << i;
    }
}

// While a scan collects lines, runs are sorted elsewhere: the lines read back as they came, a
// selection made meanwhile stays with its line, and a change other than adding (here a removal)
// still ends in the list's order.
TEST(ItemListTest, CollectedLinesReadBackAndSurviveChangesWhileSuspended) {
    std::vector<std::string> lines;
    for (int i = 0; i < 10000; ++i)
        lines.push_back("/t/" + std::to_string((i * 7919) % 10007));
    ItemList list;
    list.add("/t/0 there before");
    list.beginUpdate();
    for (const std::string& line : lines)
        list.add(line);
    ASSERT_EQ(list.size(), lines.size() + 1);
    for (std::size_t i : {std::size_t{1}, std::size_t{4096}, std::size_t{4097}, lines.size()})
        EXPECT_EQ(list.line(i), lines[i - 1]);
    list.setSelected(5000, true);
    const std::string selectedLine = lines[4999];
    list.remove(1);
    for (const std::string& line : {std::string("/t/zz"), std::string("/t/AA")})
        list.add(line);
    list.endUpdate();

    std::vector<std::string> expected(lines.begin() + 1, lines.end());
    expected.insert(expected.end(), {"/t/0 there before", "/t/zz", "/t/AA"});
    std::stable_sort(expected.begin(), expected.end(), ItemList::lineLess);
    EXPECT_EQ(texts(list), expected);
    ASSERT_EQ(list.selectedCount(), 1u);
    const auto at = std::find(list.lines().begin(), list.lines().end(), selectedLine);
    EXPECT_TRUE(list.isSelected(static_cast<std::size_t>(at - list.lines().begin())));
}

TEST(ItemListTest, UnsortedListKeepsTheOrderOfAdding) {
    ItemList list;
    list.setSorted(false);
    list.beginUpdate();
    for (const char* line : {"c", "a", "b"})
        list.add(line);
    list.endUpdate();
    EXPECT_EQ(texts(list), (std::vector<std::string>{"c", "a", "b"}));
    list.sort();
    EXPECT_EQ(texts(list), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(list.sorted());
}

TEST(ItemListTest, RemovingSelectedLinesKeepsTheRest) {
    ItemList list;
    for (const char* line : {"a", "b", "c", "d"})
        list.add(line);
    list.setSelected(1, true);
    list.setSelected(3, true);
    list.removeSelected();
    EXPECT_EQ(texts(list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(list.selectedCount(), 0u);
}

TEST(ItemStatisticsTest, CalcStatsOverEveryLine) {
    ItemList list;
    list.add(": |  | /d/ | small1 | 1024 | 2021-03-04 05:06");
    list.add(": |  | /d/ | small2 | 1024 | 2020-01-01 00:00");
    list.add(". |  | /d/ | dir | 0 | 2022-01-01 00:00");
    list.add(": |  | /d/ | big | 4096 | 0000-00-00 00:00");
    ItemStatistics stats;
    calcStats(list, Layout::SortPath, "2026-12-12", stats);
    EXPECT_EQ(stats.totalFiles, 4);
    EXPECT_DOUBLE_EQ(stats.totalSize, 6.0);
    EXPECT_DOUBLE_EQ(stats.smallestSize, 0.0);
    EXPECT_EQ(stats.smallestName, "/d/dir");
    EXPECT_DOUBLE_EQ(stats.largestSize, 4.0);
    EXPECT_EQ(stats.largestName, "/d/big");
    EXPECT_EQ(stats.oldestDate, "0000-00-00 00:00");
    EXPECT_EQ(stats.oldestName, "/d/big");
    EXPECT_EQ(stats.youngestName, "/d/dir");
}

TEST(ItemStatisticsTest, EmptyListAndTiesAndNotices) {
    ItemList list;
    ItemStatistics stats;
    calcStats(list, Layout::SortPath, "2026-12-12", stats);
    EXPECT_EQ(stats.totalFiles, 0);
    EXPECT_DOUBLE_EQ(stats.smallestSize, 999999999999999.0);
    EXPECT_DOUBLE_EQ(stats.largestSize, -1.0);
    EXPECT_EQ(stats.oldestDate, "2026-12-12");
    EXPECT_EQ(stats.youngestDate, "0000-00-00");

    // Lines dated today never become the oldest; the first of two equal sizes is kept.
    list.add(": |  | /d/ | first | 10 | 2026-12-12 08:00");
    list.add(": |  | /d/ | second | 10 | 2026-12-12 09:00");
    calcStats(list, Layout::SortPath, "2026-12-12", stats);
    EXPECT_EQ(stats.smallestName, "/d/first");
    EXPECT_EQ(stats.oldestName, "");

    // Lines that are no entries count for nothing, wherever they stand.
    list.add("Scan cancelled");
    list.add(":[--moved--]");
    calcStats(list, Layout::SortPath, "2026-12-12", stats);
    EXPECT_EQ(stats.totalFiles, 2);
}

}  // namespace
}  // namespace kestrix
