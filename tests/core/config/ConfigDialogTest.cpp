/*
 * Checks the settings dialog's logic: reading its controls from the settings targets, validating
 * and applying them with activateSettings, resetting them to defaults, and the buttons that save
 * the settings file or clear lists in it. DialogWorld builds on ConfigWorld's real temporary
 * folder, so folder checks and file writes touch the disk. Each test opens fresh values with
 * readConfigValues and edits them as a user would. It then applies them and looks at the state,
 * the shown messages, the log or the file. Changes to values reach the state only through ok().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "SmallDisk.h"
#include "core/config/ActivateSettings.h"
#include "core/config/ClearHistories.h"
#include "core/config/ConfigValues.h"

namespace kestrix {
namespace {

using fixture::ConfigWorld;
using fixture::readFile;
using fixture::writeFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The dialog as opened on a fresh window whose folders exist.
struct DialogWorld : ConfigWorld {
    // The settings file name points into the temporary tree but is not written, so a save finds no
    // file until a test writes one.
    DialogWorld() {
        state.iniName = tree.path("kestrix.ini");
        state.startupDir = std::string(ThisPC);
        state.targetDir = tree.root();
        state.openWithDir = tree.root();
    }
    ConfigValues open() { return readConfigValues(targets); }
    bool ok(ConfigValues& values) {
        // An empty target folder is replaced by the current directory passed here, which exists
        // only in tests that create it.
        return activateSettings(values, targets, context, tree.path("cwd"));
    }
    // The texts of the shown messages, in the order they were shown.
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (const auto& message : ui.messages)
            texts.push_back(message.text);
        return texts;
    }
};

struct ValidationCase {
    const char* name;
    // Each field is the text typed into its control, numbers included, so parsing is part of what
    // is checked.
    std::string startup, target, openWith, itemLimit, stopIntvl;
    std::vector<std::string> messages;  // "ROOT" stands for the temporary folder
};

void PrintTo(const ValidationCase& row, std::ostream* out) {
    *out << row.name;
}

class ActivateValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ActivateValidation, EveryCheckRunsAndAFailureAppliesNothing) {
    DialogWorld world;
    const std::string root = world.tree.root();
    // Only the first ROOT in a text is replaced, and no row needs more than one.
    auto expand = [&](std::string text) {
        const std::size_t at = text.find("ROOT");
        return at == std::string::npos ? text : text.replace(at, 4, root);
    };
    const ValidationCase& c = GetParam();
    ConfigValues values = world.open();
    values.startupDir = expand(c.startup);
    values.targetDir = expand(c.target);
    values.openWithDir = expand(c.openWith);
    values.itemLimit = c.itemLimit;
    values.stopIntvl = c.stopIntvl;
    // showHints shows whether anything was applied: it must end up set only when every check
    // passes.
    values.showHints = true;

    const bool applied = world.ok(values);

    std::vector<std::string> expected;
    for (const std::string& message : c.messages)
        expected.push_back(expand(message));
    // Every check runs and reports, in the order startup, target, open-with, item limit, stop
    // interval, rather than stopping at the first failure.
    EXPECT_EQ(world.shown(), expected);
    EXPECT_EQ(applied, expected.empty());
    EXPECT_EQ(world.state.showHints, expected.empty()) << "applied only when all checks pass";
}

// Item Limit accepts 1 to 2147483647 and Stop Intvl 1 to 1000000, so 0, 2147483648, 1000001 and
// 12x are refused. An item limit of " 7 " passes, so spaces around a number are allowed, and "This
// PC" passes without any folder check.
INSTANTIATE_TEST_SUITE_P(
    Table, ActivateValidation,
    ::testing::Values(
        ValidationCase{"AllValid", "ROOT", "ROOT", "ROOT", "50000", "100", {}},
        ValidationCase{"ThisPcAlwaysAccepted", "This PC", "ROOT", "ROOT", "1", "1", {}},
        ValidationCase{"MissingStartup",
                       "ROOTnone/",
                       "ROOT",
                       "ROOT",
                       "50000",
                       "100",
                       {"Startup folder not found: ROOTnone/"}},
        ValidationCase{"AFileIsNoFolder",
                       "ROOT",
                       "ROOTfile",
                       "ROOT",
                       "50000",
                       "100",
                       {"Target folder not found: ROOTfile"}},
        ValidationCase{"AllThreeFolders",
                       "ROOTa",
                       "ROOTb",
                       "ROOTc",
                       "50000",
                       "100",
                       {"Startup folder not found: ROOTa", "Target folder not found: ROOTb",
                        "Open with... directory not found: ROOTc"}},
        ValidationCase{"Numbers",
                       "ROOT",
                       "ROOT",
                       "ROOT",
                       "0",
                       "12x",
                       {"Item Limit must be a whole number from 1 to 2147483647: 0",
                        "Stop Intvl. must be a whole number from 1 to 1000000: 12x"}},
        ValidationCase{"NumbersBeyondRange",
                       "ROOT",
                       "ROOT",
                       "ROOT",
                       "2147483648",
                       "1000001",
                       {"Item Limit must be a whole number from 1 to 2147483647: 2147483648",
                        "Stop Intvl. must be a whole number from 1 to 1000000: 1000001"}},
        ValidationCase{"StopIntvlZero",
                       "ROOT",
                       "ROOT",
                       "ROOT",
                       " 7 ",
                       "0",
                       {"Stop Intvl. must be a whole number from 1 to 1000000: 0"}}),
    [](const ::testing::TestParamInfo<ValidationCase>& row) { return row.param.name; });

TEST(ActivateSettings, EmptyFoldersBecomeTheComputerAndTheCurrentDirectory) {
    DialogWorld world;
    world.tree.dir("cwd");
    ConfigValues values = world.open();
    values.startupDir.clear();
    values.targetDir.clear();
    // An empty startup folder becomes "This PC", and an empty target becomes the current directory
    // with a separator added, both in the dialog values and in the state.
    ASSERT_TRUE(world.ok(values));
    EXPECT_EQ(values.startupDir, "This PC");
    EXPECT_EQ(values.targetDir, world.tree.path("cwd/"));
    EXPECT_EQ(world.state.startupDir, "This PC");
    EXPECT_EQ(world.state.targetDir, world.tree.path("cwd/"));
}

TEST(ActivateSettings, FoldersAppliedWithTheirSeparatorAndNumbersAsNumbers) {
    DialogWorld world;
    world.tree.dir("start");
    ConfigValues values = world.open();
    values.startupDir = world.tree.path("start");
    values.itemLimit = "1234";
    values.stopIntvl = "7";
    ASSERT_TRUE(world.ok(values));
    // The applied folder gains a trailing separator, and the numbers are parsed from their text.
    EXPECT_EQ(world.state.startupDir, world.tree.path("start/"));
    EXPECT_EQ(world.state.itemLimit, 1234);
    EXPECT_EQ(world.state.stopIntvl, 7);
}

TEST(ConfigReset, ThenOkAppliesTheResetDefaults) {
    DialogWorld world;
    world.state.itemLimit = 500000;
    world.state.showHints = true;
    world.state.outputSep = ";";
    world.state.saveCSV = true;
    world.criteria.includeFilenames = false;
    ConfigValues values = world.open();
    // Reset rewrites only the dialog's values and logs the step; the state keeps its old values
    // until OK.
    resetConfigValues(values, world.state, world.log);
    EXPECT_TRUE(world.logged("Restore default configuration"));
    EXPECT_EQ(world.state.itemLimit, 500000) << "Reset touches the controls only";

    // The defaults reach the state only through this OK.
    ASSERT_TRUE(world.ok(values));
    EXPECT_EQ(world.state.itemLimit, 50000);
    EXPECT_EQ(world.state.stopIntvl, 100);
    EXPECT_FALSE(world.state.showHints);
    EXPECT_EQ(world.state.outputSep, "\t");
    EXPECT_EQ(world.state.startupDir, "This PC");
    EXPECT_EQ(world.state.historySize, 17);
    EXPECT_EQ(world.criteria.scanArgument, "*.*");
    EXPECT_TRUE(world.state.saveCSV) << "\".CSV settings\" is left as it is";
    EXPECT_FALSE(world.criteria.includeFilenames) << "\"Filenames\" is left as it is";
}

TEST(ConfigReset, ChoosesNotSortedInScanToFileMode) {
    DialogWorld world;
    world.state.scanToFile = true;
    ConfigValues values = world.open();
    resetConfigValues(values, world.state, world.log);
    // In scan-to-file mode the reset chooses Unsorted as its sort order.
    EXPECT_EQ(values.sortOutput, Layout::Unsorted);
}

TEST(SortOrderWarning, AsksOnlyWhenAListWouldBeLost) {
    const std::string warning =
        "Changing sorting order will clear current itemlist.\r\nOkay to change?";
    // Both answers are tried on a list of three items: Yes takes the new order, No keeps the old
    // one, and OK succeeds either way.
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        DialogWorld world;
        world.state.sortOutput = Layout::SortSize;
        for (const char* line : {"a", "b", "c"})
            world.items.add(line);
        world.ui.answers = {answer};
        ConfigValues values = world.open();
        values.sortOutput = Layout::SortDate;
        ASSERT_TRUE(world.ok(values));
        ASSERT_EQ(world.ui.questions.size(), 1u);
        EXPECT_EQ(world.ui.questions[0].text, warning);
        EXPECT_EQ(world.state.sortOutput,
                  answer == Answer::Yes ? Layout::SortDate : Layout::SortSize);
    }
    // With an empty item list nothing would be lost, so the new order is applied without a
    // question.
    DialogWorld empty;
    empty.state.sortOutput = Layout::SortSize;
    ConfigValues values = empty.open();
    values.sortOutput = Layout::SortDate;
    ASSERT_TRUE(empty.ok(values));
    EXPECT_THAT(empty.ui.questions, IsEmpty());
    EXPECT_EQ(empty.state.sortOutput, Layout::SortDate);
}

TEST(Delimiter, ShownByItsEntryOrAsTypedAndAppliedTheSameWay) {
    DialogWorld world;
    ConfigValues values = world.open();
    EXPECT_EQ(values.delimiter, Delimiter::Tab);
    EXPECT_EQ(values.delimiterText, "TAB");

    // A listed delimiter entry is applied as its own separator; Version03 gives two spaces.
    values.delimiter = Delimiter::Version03;
    ASSERT_TRUE(world.ok(values));
    EXPECT_EQ(world.state.outputSep, "  ");

    values = world.open();
    // With no entry chosen, the typed text becomes the separator as it stands, spaces included.
    // Reopening shows it again as typed text with no entry.
    values.delimiter.reset();
    values.delimiterText = " # ";
    ASSERT_TRUE(world.ok(values));
    EXPECT_EQ(world.state.outputSep, " # ");
    values = world.open();
    EXPECT_FALSE(values.delimiter.has_value());
    EXPECT_EQ(values.delimiterText, " # ");
}

TEST(HistorySizes, BookmarksAndScanHistoryShrinkToTheirEntries) {
    DialogWorld world;
    world.histories.bookmarks = {"/1/", "/2/", "/3/", "/4/", "/5/"};
    world.state.scanHistory = {"a", "b", "c"};
    ConfigValues values = world.open();
    // Lowering the sizes keeps the first entries of each list and drops the rest; a later size of
    // 0 empties the bookmarks.
    values.favouritesSize = 2;
    values.historySize = 1;
    ASSERT_TRUE(world.ok(values));
    EXPECT_THAT(world.histories.bookmarks, ElementsAre("/1/", "/2/"));
    EXPECT_THAT(world.state.scanHistory, ElementsAre("a"));
    values.favouritesSize = 0;
    ASSERT_TRUE(world.ok(values));
    EXPECT_THAT(world.histories.bookmarks, IsEmpty());
}

TEST(CsvSettings, SwitchTheOutputFileAndItsFormat) {
    ConfigValues values;
    values.saveName = "/docs/list.v2.txt";
    // Switching CSV on replaces only the last extension, so ".v2" stays in the name. It also sets
    // comma, quotes and titles, and turns headers, statistics and the scan list off.
    applyCsvSettings(values, true);
    EXPECT_EQ(values.saveName, "/docs/list.v2.csv");
    EXPECT_EQ(values.delimiter, Delimiter::Comma);
    EXPECT_TRUE(values.quotes && values.titles);
    EXPECT_FALSE(values.headers || values.statistics || values.listScan);
    applyCsvSettings(values, false);
    EXPECT_EQ(values.saveName, "/docs/list.v2.txt");
    EXPECT_EQ(values.delimiter, Delimiter::Tab);
    // A name with no extension gets ".csv" added; the dot in the folder name is not taken for an
    // extension.
    values.saveName = "/my.dir/list";
    applyCsvSettings(values, true);
    EXPECT_EQ(values.saveName, "/my.dir/list.csv");
}

TEST(SaveConfiguration, WritesAnExistingFileAndTellsWhyNotOtherwise) {
    DialogWorld world;
    world.state.itemLimit = 4321;
    // Save won't create a missing file; it names the file in a message instead.
    EXPECT_EQ(saveConfiguration(world.targets, world.context), SaveOutcome::Missing);
    EXPECT_THAT(world.shown(), ElementsAre(world.state.iniName + " - not found"));

    writeFile(world.state.iniName, "[Own]\r\nKeep=1\r\n");
    EXPECT_EQ(saveConfiguration(world.targets, world.context), SaveOutcome::Saved);
    const IniDocument file = fixture::readIni(world.state.iniName);
    EXPECT_EQ(file.value("Prefs", "Limit"), "4321");
    // Saving rewrites the Prefs keys but keeps a section it does not own.
    EXPECT_EQ(file.value("Own", "Keep"), "1");

    world.state.skipIni = true;
    world.ui.messages.clear();
    // With the settings file disabled, save reports that instead of writing.
    EXPECT_EQ(saveConfiguration(world.targets, world.context), SaveOutcome::Disabled);
    EXPECT_THAT(world.shown(), ElementsAre("Cannot store preferences, .ini disabled"));
}

// A settings file holding three bookmarks numbered from 3, two scan patterns and one address, each
// list with its count key.
const std::string StoredLists =
    "[Prefs]\r\nF1txtn=3\r\nF1txt3=/a/\r\nF1txt4=/b/\r\nF1txt5=/c/\r\n"
    "Scann=2\r\nScan0=*.txt\r\nScan1=*.mp3\r\nAddrn=1\r\nAddr0=/x/\r\n";

TEST(ClearButtons, BookmarksLeaveTheMenuAndTheFile) {
    DialogWorld world;
    writeFile(world.state.iniName, StoredLists);
    world.histories.bookmarks = {"/a/", "/b/", "/c/"};
    // Clearing writes the file at once: the count becomes 0, the numbered entries go, and all
    // other keys stay.
    clearBookmarks(world.targets, world.context);
    EXPECT_THAT(world.histories.bookmarks, IsEmpty());
    EXPECT_TRUE(world.logged("Clear Bookmarks"));
    const IniDocument file = fixture::readIni(world.state.iniName);
    EXPECT_EQ(file.value("Prefs", "F1txtn"), "0");
    for (const char* key : {"F1txt3", "F1txt4", "F1txt5"})
        EXPECT_FALSE(file.value("Prefs", key)) << key;
    EXPECT_EQ(file.value("Prefs", "Scan0"), "*.txt") << "other keys stay";
    EXPECT_EQ(readFile(world.state.iniName).substr(0, 3), "\xEF\xBB\xBF") << "written whole";
}

TEST(ClearButtons, BookmarksWithoutASettingsFileAreClearedAllTheSame) {
    DialogWorld world;
    world.histories.bookmarks = {"/a/"};
    // The list is cleared even when the file is missing, with a message naming the file; with the
    // file disabled nothing is said.
    clearBookmarks(world.targets, world.context);
    EXPECT_THAT(world.histories.bookmarks, IsEmpty());
    EXPECT_THAT(world.shown(), ElementsAre(world.state.iniName + " - file not found"));

    DialogWorld disabled;
    disabled.state.skipIni = true;
    clearBookmarks(disabled.targets, disabled.context);
    EXPECT_THAT(disabled.shown(), IsEmpty());
}

TEST(ClearButtons, ScanHistoryLeavesTheDialogAndTheFileButNotTheMainBox) {
    DialogWorld world;
    writeFile(world.state.iniName, StoredLists);
    world.state.scanHistory = {"*.txt", "*.mp3"};
    ConfigValues values = world.open();
    // This clear works on the dialog's values and on the file; the main state's history changes
    // only when OK applies the values.
    clearScanHistory(values, world.targets, world.context);
    EXPECT_TRUE(world.logged("Clear History"));
    EXPECT_THAT(values.scanHistory, IsEmpty());
    EXPECT_THAT(world.state.scanHistory, ElementsAre("*.txt", "*.mp3")) << "until the next OK";
    const IniDocument file = fixture::readIni(world.state.iniName);
    EXPECT_EQ(file.value("Prefs", "Scann"), "0");
    EXPECT_FALSE(file.value("Prefs", "Scan0"));
    EXPECT_FALSE(file.value("Prefs", "Scan1"));
    EXPECT_EQ(file.value("Prefs", "F1txt3"), "/a/");
}

TEST(ClearButtons, AddressesLeaveOnlyTheList) {
    DialogWorld world;
    writeFile(world.state.iniName, StoredLists);
    world.histories.addresses = {"/x/"};
    // Clearing addresses changes only the list in memory and the log; the file stays the same byte
    // for byte.
    clearAddresses(world.targets, world.context);
    EXPECT_TRUE(world.logged("Clear Addresses"));
    EXPECT_THAT(world.histories.addresses, IsEmpty());
    EXPECT_EQ(readFile(world.state.iniName), StoredLists) << "the file waits for the next save";
}

TEST(ClearButtons, AFailedWriteIsToldAndLeavesTheOldFileWhole) {
    // A 64 KiB disk that is filled before the rewrite makes the write fail; where no such disk can
    // be mounted, the test is skipped.
    fixture::SmallDisk disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    DialogWorld world;
    world.state.iniName = disk.path("kestrix.ini");
    disk.write("kestrix.ini", StoredLists);
    disk.fill();
    clearBookmarks(world.targets, world.context);
    // The failure is shown with the file name, and the old content is still there afterwards.
    EXPECT_THAT(world.shown(), ElementsAre("Cannot access: " + world.state.iniName));
    EXPECT_EQ(disk.read("kestrix.ini"), StoredLists);
}

}  // namespace
}  // namespace kestrix
