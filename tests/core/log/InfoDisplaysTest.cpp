/*
 * Checks the info figures and the Information values against lists and folders built for each
 * test. fileInfo counts only the selected lines of an ItemList, and directoryInfo walks a real
 * temporary tree through PosixFileSystem. driveInfo is compared with what df reports for a small
 * memory disk. informationValues is checked for its formatted item figures, its unknown markers
 * and its settings-file line. Item lines are made by formatItemEntry, and the tests use "." as the
 * attribute of directory lines and ":" for files, as the expected counts show.
 */
#include "core/log/InfoDisplays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "FakeUserInterface.h"
#include "SmallDisk.h"
#include "TempTree.h"
#include "core/scan/ItemEntry.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

// Formats one item line as the list holds it: every line sits under /home/u/ with "data" in the
// second column, the size as a decimal byte count, and a fixed date unless one is given.
std::string line(const std::string& attr, const std::string& name, long long size,
                 const std::string& date = "2024-01-02 03:04") {
    return formatItemEntry({attr, "data", "/home/u/", name, std::to_string(size), date},
                           Layout::SortPath);
}

// The item list's lines, each selected or not, and the focused line.
struct Selection {
    std::vector<std::pair<std::string, bool>> lines;
    std::ptrdiff_t focused = -1;
};

// Builds an unsorted list so lines keep the given order and the focused index points at the
// intended line; each line is marked at the index add returns.
ItemList listOf(const Selection& selection) {
    ItemList items;
    items.setSorted(false);
    for (const auto& [text, selected] : selection.lines)
        items.setSelected(items.add(text), selected);
    items.setFocused(selection.focused);
    return items;
}

struct FileInfoCase {
    const char* name;
    Selection selection;
    CountFigures expected;
};

class FileInfoTest : public ::testing::TestWithParam<FileInfoCase> {};

TEST_P(FileInfoTest, CountsTheLinesItIsGiven) {
    const ItemList items = listOf(GetParam().selection);
    // Uses the same layout the lines were formatted with, and default separators, which group
    // thousands with commas in the expected sizes.
    const CountFigures figures = fileInfo(items, Layout::SortPath, NumberSeparators{});
    EXPECT_EQ(figures.directories, GetParam().expected.directories);
    EXPECT_EQ(figures.files, GetParam().expected.files);
    EXPECT_EQ(figures.totalSize, GetParam().expected.totalSize);
}

// Sizes are the selected bytes over 1024. In SeveralSelected, 1536 + 0 + 1023·1024³ bytes make
// 1,072,693,249.5 KB, shown rounded as 1,072,693,250; the unselected 999-byte line adds nothing. A
// focused line that is not selected counts nothing either.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileInfoTest,
    ::testing::Values(
        FileInfoCase{
            "NothingSelected", {{{line(":", "a", 4096), false}}, 0}, {"0", "0", "0 KBytes"}},
        FileInfoCase{
            "FocusedButNotSelected", {{{line(":", "a", 4096), false}}, 0}, {"0", "0", "0 KBytes"}},
        FileInfoCase{"OneDirectory", {{{line(".", "d", 0), true}}, 0}, {"1", "0", "0 KBytes"}},
        FileInfoCase{"FocusedSelectedLineAlone",
                     {{{line(":", "a", 2048), true}, {line(":", "b", 1024), false}}, 0},
                     {"0", "1", "2 KBytes"}},
        // With several lines selected the focus does not matter.
        FileInfoCase{"SeveralSelected",
                     {{{line(":", "a", 1536), true},
                       {line(".", "d", 0), true},
                       {line(":", "b", 1023LL * 1024 * 1024 * 1024), true},
                       {line(":", "c", 999), false}},
                      3},
                     {"1", "2", "1,072,693,250 KBytes"}},
        // A name with " | " and a newline is still one file line.
        FileInfoCase{
            "HostileName", {{{line(":", "x | y\nz", 1024), true}}, 0}, {"0", "1", "1 KBytes"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Gives directoryInfo a real temporary folder, the POSIX file system and a fake user interface.
// The log is built from clock, which is declared before it and so is constructed first.
class DirectoryInfoTest : public ::testing::Test {
protected:
    fixture::TempTree tree;
    PosixFileSystem fs;
    fixture::FakeUserInterface ui;
    Clock clock;
    ActivityLog log{clock};
    SessionState state;
};

TEST_F(DirectoryInfoTest, EmptyDirectoryHasNothing) {
    state.selectedDir = tree.root();
    const CountFigures figures = directoryInfo(state, fs, ui, log);
    EXPECT_EQ(figures.directories, "0");
    EXPECT_EQ(figures.files, "0");
    EXPECT_EQ(figures.totalSize, "0");
}

TEST_F(DirectoryInfoTest, SubDirectoriesCountAsFilesTooAndTheLogTellsWithLogAll) {
    // There are three folders (a, a/b, empty) and three files of 3 KB, 1 KB and 1 MB. The file
    // count 6 takes in the folders, and 1,028 is 3 + 1 + 1024 kilobytes, given without a unit.
    tree.file("a/b/deep", 3 * 1024);
    tree.file("a/-leading", 1024);
    tree.file("top | x\n", 1024 * 1024);
    tree.dir("empty");
    state.selectedDir = tree.root();
    // With stopIntvl 1 the test then expects ui.eventRuns to be above zero once the walk is over.
    state.stopIntvl = 1;
    log.setLogAll(true);
    const CountFigures figures = directoryInfo(state, fs, ui, log);
    EXPECT_EQ(figures.directories, "3");
    EXPECT_EQ(figures.files, "6");
    EXPECT_EQ(figures.totalSize, "1,028");
    ASSERT_FALSE(log.lines().empty());
    // The last log line carries the folder, its sub-folder count and the same size text as the
    // figures.
    EXPECT_NE(log.lines().back().find("Calc_Directory=" + tree.root() + " SubDirs=3 size=1,028"),
              std::string::npos);
    EXPECT_GT(ui.eventRuns, 0);
}

TEST_F(DirectoryInfoTest, NothingIsLoggedWithoutLogAll) {
    state.selectedDir = tree.root();
    directoryInfo(state, fs, ui, log);
    EXPECT_TRUE(log.lines().empty());
}

// `df -k` of a folder: total and available kilobytes.
std::pair<std::string, std::string> dfKilobytes(const std::string& dir) {
    // tail -1 drops df's header, so the one line read holds the size and available columns, in
    // kilobytes because of -k.
    const std::string command = "df -k --output=size,avail '" + dir + "' | tail -1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    char buffer[256] = {};
    // A failed pipe or read gives two empty strings, which then fail the comparisons in the test.
    if (!pipe || !std::fgets(buffer, sizeof buffer, pipe.get()))
        return {};
    std::istringstream in(buffer);
    long long size = 0, avail = 0;
    in >> size >> avail;
    // Formats both numbers as driveInfo is expected to: default thousands separators and a "
    // Kbytes" suffix.
    return {withThousands(static_cast<unsigned long long>(size), NumberSeparators{}) + " Kbytes",
            withThousands(static_cast<unsigned long long>(avail), NumberSeparators{}) + " Kbytes"};
}

TEST(DriveInfoTest, FiguresAreThoseDfShowsForASmallMemoryDisk) {
    // A memory disk of 256 * 1024, expected as "256 Kbytes"; where none can be mounted, the test
    // is skipped with the reason.
    fixture::SmallDisk disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.problem();
    // Writes 8192 bytes so the free space is not simply the total, and the df comparison covers
    // both figures.
    disk.write("file", std::string(8192, 'x'));
    PosixFileSystem fs;
    const DriveFigures figures = driveInfo(disk.root(), fs, NumberSeparators{});
    EXPECT_EQ(figures.type, "RAMdisk");
    EXPECT_EQ(figures.volume, "unknown");
    EXPECT_EQ(figures.totalSpace, "256 Kbytes");
    const auto [total, free] = dfKilobytes(disk.root());
    EXPECT_EQ(figures.totalSpace, total);
    EXPECT_EQ(figures.freeSpace, free);
}

TEST(DriveInfoTest, TheComputerLevelIsNoDrive) {
    PosixFileSystem fs;
    // At the ThisPC level there is no drive, so each of the four figures reads "unknown".
    const DriveFigures figures = driveInfo(std::string(ThisPC), fs, NumberSeparators{});
    for (const std::string& value :
         {figures.type, figures.volume, figures.totalSpace, figures.freeSpace})
        EXPECT_EQ(value, "unknown");
}

class InformationTest : public ::testing::Test {
protected:
    SessionState state;
    ItemList items;

    // Three lines fix every item figure: a 1 KB file from 2020, a 3 MB file from 2023 and a
    // zero-size directory from 2021.
    InformationTest() {
        items.setSorted(false);
        items.add(line(":", "small", 1024, "2020-05-06 07:08"));
        items.add(line(":", "big", 3 * 1024 * 1024, "2023-01-01 00:00"));
        items.add(line(".", "dir", 0, "2021-01-01 00:00"));
    }
};

TEST_F(InformationTest, ItemFiguresAreFormatted) {
    // The first separator groups thousands and the second marks decimals. The total (1024 +
    // 3,145,728) / 1024 = 3073 KB shows as "3.073", the empty directory as "0,000", and the 3 MB
    // file as "3.072,000".
    state.numberSeparators = {".", ","};
    const InformationValues values = informationValues(state, items, "2026-12-13");
    ASSERT_EQ(values.items.size(), 6U);
    EXPECT_EQ(values.items[0].value, "3");
    EXPECT_EQ(values.items[1].value, "3.073 Kbytes");
    EXPECT_EQ(values.items[2].value, "0,000 Kbytes");
    EXPECT_EQ(values.items[2].name, "/home/u/dir");
    EXPECT_EQ(values.items[3].value, "3.072,000 Kbytes");
    EXPECT_EQ(values.items[3].name, "/home/u/big");
    EXPECT_EQ(values.items[4].value, "2020-05-06 07:08");
    EXPECT_EQ(values.items[4].name, "/home/u/small");
    // The newest item is big, from 2023; the oldest, small, appears with its date in items[4].
    EXPECT_EQ(values.items[5].name, "/home/u/big");
    // informationValues also writes the item count into state.stats.
    EXPECT_EQ(state.stats.totalFiles, 3);
}

TEST_F(InformationTest, AfterAScanToFileEveryItemFigureIsUnknown) {
    state.scanToFile = true;
    for (const ItemFigure& figure : informationValues(state, items, "2026-12-13").items) {
        EXPECT_EQ(figure.value, "** unknown **") << figure.label;
        // A figure either has no name or carries the unknown text as its name.
        EXPECT_TRUE(!figure.name || *figure.name == "** unknown **") << figure.label;
    }
}

TEST_F(InformationTest, AnEmptyListIsUnknownToo) {
    items.clear();
    EXPECT_EQ(informationValues(state, items, "2026-12-13").items[0].value, "** unknown **");
}

TEST_F(InformationTest, SettingsFileLineTellsWhenItIsSkipped) {
    state.iniName = "/home/u/.config/kestrix/kestrix.ini";
    // Finds the environment line by its exact label, or gives "missing" when no line has it.
    const auto iniLine = [this] {
        for (const InfoValue& v : informationValues(state, items, "2026-12-13").environment)
            if (v.label == " .Ini file =")
                return v.value;
        return std::string("missing");
    };
    EXPECT_EQ(iniLine(), state.iniName);
    state.skipIni = true;
    EXPECT_EQ(iniLine(), "Disabled");
}

}  // namespace
}  // namespace kestrix
