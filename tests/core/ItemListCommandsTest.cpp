/*
 * Tests the item-list commands. They cover moving the focused line up and down, sorting, inverting
 * the selection, clearing the size figures, building clipboard text under a size limit, and
 * choosing the folder to go to for an entry. Lines are built in the path layout, and order is
 * checked by reading back each line's name field.
 */
#include "core/scan/ItemListCommands.h"

#include <gtest/gtest.h>

#include "core/base/Attributes.h"
#include "core/scan/ItemList.h"
#include "core/scan/ItemStatistics.h"

namespace kestrix {
namespace {

// A file line of the path layout: ":" | volume | path | name | size | date.
std::string fileLine(const std::string& path, const std::string& name) {
    // Size and date are fixed, so lines differ only in path and name.
    return ": |  | " + path + " | " + name + " | 1 | 2024-01-01 00:00";
}

std::vector<std::string> lineNames(const ItemList& items) {
    std::vector<std::string> names;
    for (const std::string_view line : items.lines())
        names.push_back(getItemListFields(line, Layout::SortPath).file);
    return names;
}

// Sorting is turned off before adding, so lines keep the order given; the default list sorts them
// as they come in.
ItemList unsortedList(const std::vector<std::string>& names) {
    ItemList items;
    items.setSorted(false);
    for (const std::string& name : names)
        items.add(fileLine("/d/", name));
    return items;
}

TEST(ItemListCommandsTest, MovedEntriesKeepTheirHandMadePlaceUntilSort) {
    ItemList items;
    for (const char* name : {"a", "b", "c"})
        items.add(fileLine("/d/", name));

    // Moves act on the focused line; at either end they return false and leave the list as it is.
    items.setFocused(0);
    EXPECT_FALSE(moveEntryUp(items));  // the first line stays
    items.setFocused(2);
    EXPECT_FALSE(moveEntryDown(items));  // so does the last
    EXPECT_EQ(lineNames(items), (std::vector<std::string>{"a", "b", "c"}));

    ASSERT_TRUE(moveEntryUp(items));  // c above b
    EXPECT_EQ(lineNames(items), (std::vector<std::string>{"a", "c", "b"}));
    // Focus follows the moved line to its new place, and that line is selected.
    EXPECT_EQ(items.focused(), 1);
    EXPECT_TRUE(items.isSelected(1));
    items.setFocused(0);
    ASSERT_TRUE(moveEntryDown(items));
    EXPECT_EQ(lineNames(items), (std::vector<std::string>{"c", "a", "b"}));

    // A line added to the sorted list meanwhile does not undo the hand-made order.
    items.add(fileLine("/d/", "0"));
    // Only the last name is checked: "b" is still last, so the new line did not go to the end.
    EXPECT_EQ(lineNames(items).back(), "b");

    sortItems(items);
    // Sorting puts every line back in name order and marks the list sorted again.
    EXPECT_EQ(lineNames(items), (std::vector<std::string>{"0", "a", "b", "c"}));
    EXPECT_TRUE(items.sorted());
}

TEST(ItemListCommandsTest, MoveWithoutAFocusedLineDoesNothing) {
    ItemList items = unsortedList({"a", "b"});
    // unsortedList sets no focus, so neither move has a line to act on.
    EXPECT_FALSE(moveEntryUp(items));
    EXPECT_FALSE(moveEntryDown(items));
}

TEST(ItemListCommandsTest, SortLeavesAnUnsortedLayoutsListSorted) {
    ItemList items = unsortedList({"b", "c", "a"});
    items.setSelected(1, true);  // "c"
    sortItems(items);
    EXPECT_EQ(lineNames(items), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(items.sorted());
    // The selection follows its line: "c" moves from index 1 to 2 and stays the only one selected.
    EXPECT_TRUE(items.isSelected(2));
    EXPECT_EQ(items.selectedCount(), 1u);
}

TEST(ItemListCommandsTest, InvertFlipsEverySelection) {
    ItemList items = unsortedList({"a", "b", "c"});
    items.setSelected(1, true);
    invertSelection(items);
    EXPECT_TRUE(items.isSelected(0));
    EXPECT_FALSE(items.isSelected(1));
    EXPECT_TRUE(items.isSelected(2));
    EXPECT_EQ(items.selectedCount(), 2u);
}

TEST(ItemListCommandsTest, ClearingResetsTheSizeFiguresOnly) {
    ItemStatistics stats;
    stats.totalFiles = 3;
    stats.totalSize = 12;
    stats.smallestSize = 1;
    stats.smallestName = "/d/a";
    stats.largestSize = 9;
    stats.largestName = "/d/b";
    stats.oldestDate = "2020-01-01";
    // Counts go to zero. The extremes go to values any real size replaces: smallest
    // 999999999999999, largest -1. Both names are emptied, and the oldest date is left alone.
    clearSizeStatistics(stats);
    EXPECT_EQ(stats.totalFiles, 0);
    EXPECT_EQ(stats.totalSize, 0);
    EXPECT_EQ(stats.smallestSize, 999999999999999.0);
    EXPECT_EQ(stats.largestSize, -1.0);
    EXPECT_EQ(stats.smallestName, "");
    EXPECT_EQ(stats.largestName, "");
    EXPECT_EQ(stats.oldestDate, "2020-01-01");
}

TEST(ItemListCommandsTest, OneSelectedEntryGivesExactlyOneLine) {
    ItemList items = unsortedList({"a.txt", "b -x | \"q\".txt"});
    items.setSelected(1, true);
    items.setFocused(1);
    // One selected, focused entry gives one CR LF line. With true it gives path and name, with
    // false the name only, and separators and quotes are copied as they stand.
    EXPECT_EQ(namesForClipboard(items, Layout::SortPath, true).text, "/d/b -x | \"q\".txt\r\n");
    EXPECT_EQ(namesForClipboard(items, Layout::SortPath, false).text, "b -x | \"q\".txt\r\n");
}

TEST(ItemListCommandsTest, NothingIsCopiedUnlessTheFocusedEntryIsSelected) {
    ItemList items = unsortedList({"a", "b"});
    items.setSelected(0, true);
    items.setFocused(1);
    // With one entry selected, the focused entry must be that same one; focus elsewhere, or none
    // at all, copies nothing.
    EXPECT_EQ(namesForClipboard(items, Layout::SortPath, true).text, "");
    items.setFocused(ItemList::NoFocus);
    EXPECT_EQ(namesForClipboard(items, Layout::SortPath, true).text, "");
}

TEST(ItemListCommandsTest, SeveralSelectedEntriesAreCopiedInListOrder) {
    ItemList items = unsortedList({"a", "b", "c"});
    items.setSelected(0, true);
    items.setSelected(2, true);
    items.setFocused(1);  // the focus plays no part with several
    const ClipboardNames names = namesForClipboard(items, Layout::SortPath, false);
    EXPECT_EQ(names.text, "a\r\nc\r\n");
    EXPECT_EQ(names.notCopied, 0u);
}

// Each path "/d/x" + CR LF takes 6 characters; the truncation line 54.
TEST(ItemListCommandsTest, TheBufferLimitCountsTheTruncationLine) {
    struct Case {
        std::size_t capacity;
        std::string text;
        std::size_t notCopied;
    };
    // The case capacities below follow from its 54 characters.
    const std::string truncation(ClipboardTruncationLine);
    const Case cases[] = {
        {6 + 6 + 6 + 54, "/d/a\r\n/d/b\r\n/d/c\r\n", 0},       // all three just fit
        {6 + 6 + 6 + 53, "/d/a\r\n/d/b\r\n" + truncation, 1},  // one short
        {6 + 54, "/d/a\r\n" + truncation, 2},
        {53, truncation, 3},
    };
    ItemList items = unsortedList({"a", "b", "c"});
    items.selectAll(true);
    for (const Case& c : cases) {
        const ClipboardNames names = namesForClipboard(items, Layout::SortPath, true, c.capacity);
        EXPECT_EQ(names.text, c.text) << c.capacity;
        EXPECT_EQ(names.notCopied, c.notCopied) << c.capacity;
    }
}

// Once one entry does not fit, a shorter one after it is not copied either.
TEST(ItemListCommandsTest, EntriesAfterTheFirstThatDoesNotFitAreNotCopied) {
    ItemList items;
    items.setSorted(false);
    items.add(fileLine("/d/", "a"));
    items.add(fileLine("/d/", "long-name"));
    items.add(fileLine("/d/", "c"));
    items.selectAll(true);
    // The capacity is 66. "/d/a" takes 6 + 54 = 60, then "/d/long-name" would need 6 + 14 + 54 =
    // 74, so copying stops even though "/d/c" alone would have fit.
    const ClipboardNames names = namesForClipboard(items, Layout::SortPath, true, 6 + 6 + 54);
    EXPECT_EQ(names.text, "/d/a\r\n" + std::string(ClipboardTruncationLine));
    EXPECT_EQ(names.notCopied, 2u);
}

TEST(ItemListCommandsTest, GotoGoesToTheFolderOfAFileAndToADirectoryItself) {
    // A file goes to its own folder.
    EXPECT_EQ(gotoFolder("/d/e/f.txt", attr::Archive), "/d/e/");
    // A directory goes to itself, with a slash added.
    EXPECT_EQ(gotoFolder("/d/e", attr::Directory), "/d/e/");
    // An entry with no attributes is handled like a directory.
    EXPECT_EQ(gotoFolder("/d/gone", std::nullopt), "/d/gone/");
    // A link goes to the folder that holds it, like a file.
    EXPECT_EQ(gotoFolder("/d/link", attr::Link), "/d/");
}

}  // namespace
}  // namespace kestrix
