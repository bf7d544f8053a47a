/*
 * Tests how item lines are written and read back. formatItemEntry joins attribute, volume, path,
 * name, size and date with " | " in an order set by the layout. getItemListFields and the
 * single-field getters split a line back using the same layout.
 */
#include "core/scan/ItemEntry.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

// Fields in order: attribute ":", empty volume, path, name, size and date.
const ItemFields report{":", "", "C/Data/", "report.txt", "1234", "2023-05-17 09:41"};

struct LayoutCase {
    const char* name;
    Layout layout;
    const char* line;
};

class ItemEntryLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ItemEntryLayoutTest, FormatsAndSplitsBack) {
    ItemFields fields = report;
    // The size text depends on the layout, so the size layout gets the zero-filled form.
    fields.size = layoutSizeText(1234, GetParam().layout);
    const std::string line = formatItemEntry(fields, GetParam().layout);
    // In the path and unsorted layouts, fields keep their natural order. The name, size and date
    // layouts move their sort key right after the volume, and the name layout puts the path last.
    EXPECT_EQ(line, GetParam().line);

    const ItemFields back = getItemListFields(line, GetParam().layout);
    EXPECT_EQ(back.attr, ":");
    EXPECT_EQ(back.volume, "");
    EXPECT_EQ(back.path, "C/Data/");
    EXPECT_EQ(back.file, "report.txt");
    EXPECT_EQ(back.size, fields.size);
    EXPECT_EQ(back.date, "2023-05-17 09:41");
    // The filename joins path and name without a separator, so the path keeps its trailing slash.
    EXPECT_EQ(getItemListFilename(line, GetParam().layout), "C/Data/report.txt");
    EXPECT_EQ(getItemListFiledate(line, GetParam().layout), "2023-05-17 09:41");
    EXPECT_EQ(getItemListAttr(line), ":");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ItemEntryLayoutTest,
    ::testing::Values(LayoutCase{"Path", Layout::SortPath,
                                 ": |  | C/Data/ | report.txt | 1234 | 2023-05-17 09:41"},
                      LayoutCase{"Unsorted", Layout::Unsorted,
                                 ": |  | C/Data/ | report.txt | 1234 | 2023-05-17 09:41"},
                      LayoutCase{"Name", Layout::SortName,
                                 ": |  | report.txt | 1234 | 2023-05-17 09:41 | C/Data/"},
                      LayoutCase{"Size", Layout::SortSize,
                                 ": |  | 000000001234 | C/Data/ | report.txt | 2023-05-17 09:41"},
                      LayoutCase{"Date", Layout::SortDate,
                                 ": |  | 2023-05-17 09:41 | C/Data/ | report.txt | 1234"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ItemEntryTest, SizeLayoutZeroFillsToTwelveDigitsOnly) {
    EXPECT_EQ(layoutSizeText(5, Layout::SortSize), "000000000005");
    // A number longer than twelve digits is kept whole; 10^12 has thirteen digits.
    EXPECT_EQ(layoutSizeText(1000000000000, Layout::SortSize), "1000000000000");
    EXPECT_EQ(layoutSizeText(5, Layout::SortPath), "5");
}

// Paths and names containing " | " must come back whole in every sorted layout, so splitting
// cannot cut at every separator.
TEST(ItemEntryTest, SeparatorInsideNamesDoesNotShiftFields) {
    const ItemFields odd{":", "vol", "/a | b/", "x | y.txt", "7", "2024-01-02 03:04"};
    for (Layout layout : {Layout::SortPath, Layout::SortName, Layout::SortSize, Layout::SortDate}) {
        // The cast to char makes the trace show which layout failed.
        SCOPED_TRACE(static_cast<char>(layout));
        const ItemFields fields{odd.attr, odd.volume, odd.path, odd.file, layoutSizeText(7, layout),
                                odd.date};
        const ItemFields back = getItemListFields(formatItemEntry(fields, layout), layout);
        EXPECT_EQ(back.path, "/a | b/");
        EXPECT_EQ(back.file, "x | y.txt");
        EXPECT_EQ(back.size, fields.size);
        EXPECT_EQ(back.date, odd.date);
        EXPECT_EQ(back.volume, "vol");
    }
}

// In the name layout the name comes first: one built to look like "name | size | date | path"
// must not be split inside. The path that follows the real date always starts at the root.
TEST(ItemEntryTest, ANameShapedLikeFieldsStaysOneName) {
    const ItemFields forged{
        ":", "", "/d/", "x | 5 | 2023-01-01 00:00 | y", "7", "2024-01-02 03:04"};
    const ItemFields back =
        getItemListFields(formatItemEntry(forged, Layout::SortName), Layout::SortName);
    EXPECT_EQ(back.file, forged.file);
    // Size and date come from the real fields after the name, not from the copies built into it.
    EXPECT_EQ(back.size, "7");
    EXPECT_EQ(back.date, "2024-01-02 03:04");
    EXPECT_EQ(back.path, "/d/");
}

TEST(ItemEntryTest, LinesThatAreNoEntriesSplitByPosition) {
    // Text without separators lands whole in the attribute field, and the other fields stay empty.
    const ItemFields notice = getItemListFields("Scan cancelled", Layout::SortPath);
    EXPECT_EQ(notice.attr, "Scan cancelled");
    EXPECT_EQ(notice.size, "");
    const ItemFields moved = getItemListFields(":[--moved--]", Layout::SortPath);
    EXPECT_EQ(moved.attr, ":[--moved--]");
}

}  // namespace
}  // namespace kestrix
