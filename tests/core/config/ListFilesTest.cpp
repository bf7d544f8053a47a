/*
 * Tests how the include, skip and file lists kept in the program state are saved to and loaded
 * from text files, and how entries are added and checked. A checked list line is written with a
 * one-character marker before its name: '+' checked, '-' unchecked, '*' disabled. readMarkedLine
 * turns the line back into a CheckedLine, while the file list is written as plain lines. Saving
 * goes through saveListAs, which asks Replace, Append or Cancel for an existing file, through
 * autosaveList, and through the shut-down path. Loading goes through loadListFile and, at
 * start-up, loadSavedLists, and each step reports through the world's log, status line and
 * messages.
 */
#include "core/config/ListFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ConfigFixture.h"
#include "SmallDisk.h"
#include "TestLocale.h"
#include "core/config/ListEntries.h"
#include "core/config/ListFileText.h"
#include "core/config/MarkedLine.h"
#include "core/config/Shutdown.h"
#include "core/config/Startup.h"
#include "core/scan/ItemEntry.h"
#include "platform/LocaleText.h"

namespace kestrix {
namespace {

using fixture::readFile;
using fixture::writeFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The UTF-8 byte-order mark that saved lists start with when UTF-8 is on.
constexpr const char* Bom = "\xEF\xBB\xBF";

// Names a list must keep exactly: a " | ", a leading '-', quotes, invalid UTF-8.
const std::vector<CheckedLine> ThreeStates = {
    {"/data/a | b/", true, true},
    {"-x \"q\" '1'/", false, true},
    {"/raw\xFF\xFE/", false, false},
};

// Extends ConfigWorld with a ListFileContext over its file system, UI, log and state, and points
// the three default list file names into the temporary tree so saves without a chosen name land
// there.
struct ListWorld : fixture::ConfigWorld {
    // The last member, the locale converter, starts empty; the locale case sets it to
    // fromLocaleEncoding.
    ListFileContext lists{fs, ui, log, state, {}};

    ListWorld() {
        state.incListName = tree.path("kestrix.inclist.txt");
        state.excListname = tree.path("kestrix.exclist.txt");
        state.fileListName = tree.path("kestrix.filelist.txt");
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const auto& shown : ui.messages)
            out.push_back(shown.text);
        return out;
    }
};

// Sizes are asserted first, so a mismatch stops before indexing past the shorter vector. Each
// entry is compared field by field, with its expected text as the trace.
void expectSameEntries(const std::vector<CheckedLine>& got,
                       const std::vector<CheckedLine>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_EQ(got[i].checked, expected[i].checked);
        EXPECT_EQ(got[i].enabled, expected[i].enabled);
    }
}

TEST(ListFilesTest, ThreeMarkersRoundTrip) {
    ListWorld w;
    w.state.includeList = ThreeStates;
    const std::string file = w.tree.path("mine.txt");
    ASSERT_TRUE(saveListAs(ListKind::Include, file, w.lists));
    // Names are written with no escaping, so " | ", quotes and invalid bytes survive, and a
    // leading '-' simply follows the marker as "--".
    EXPECT_EQ(readFile(file),
              std::string(Bom) + "+/data/a | b/\r\n--x \"q\" '1'/\r\n*/raw\xFF\xFE/\r\n");
    // Saving under a new name makes that name the include list's file, which the log and the
    // status line also report.
    EXPECT_EQ(w.state.incListName, file);
    EXPECT_TRUE(w.logged("Include_list_Items=3"));
    EXPECT_TRUE(w.logged("Include_list_Name=" + file));
    EXPECT_EQ(w.ui.status(), "Include_list_Name=" + file);

    // clearList empties the list before loading, so the comparison that follows sees only what the
    // file held.
    clearList(ListKind::Include, w.lists);
    EXPECT_TRUE(w.logged("Include_list_cleared=Yes"));
    ASSERT_TRUE(loadListFile(ListKind::Include, file, w.lists));
    expectSameEntries(w.state.includeList, ThreeStates);
    EXPECT_TRUE(w.logged("IncludeList=" + file));
    // A second load appends: every entry twice.
    ASSERT_TRUE(loadListFile(ListKind::Include, file, w.lists));
    EXPECT_EQ(w.state.includeList.size(), 6u);
}

TEST(ListFilesTest, MarkersAsEachReaderTakesThem) {
    struct Case {
        const char* line;
        DisabledMarkers markers;
        CheckedLine expected;
    };
    // readMarkedLine always drops the first character as a marker. Under Star, '+' means checked,
    // '-' unchecked and '*' disabled. Under StartUp, '/', '|' and '"' also mean disabled, and any
    // other first character gives an unchecked, enabled entry. The dropped character is a whole
    // UTF-8 sequence when the bytes are valid and a single byte otherwise, and "+" alone gives an
    // empty checked name.
    const Case cases[] = {
        {"+/a/", DisabledMarkers::Star, {"/a/", true, true}},
        {"-/a/", DisabledMarkers::Star, {"/a/", false, true}},
        {"*/a/", DisabledMarkers::Star, {"/a/", false, false}},
        // A hand-made line without a marker loses its first character.
        {"C:\\data\\", DisabledMarkers::Star, {":\\data\\", false, true}},
        {"/data/", DisabledMarkers::Star, {"data/", false, true}},
        {"/data/", DisabledMarkers::StartUp, {"data/", false, false}},
        {"|x", DisabledMarkers::StartUp, {"x", false, false}},
        {"\"x", DisabledMarkers::StartUp, {"x", false, false}},
        {"?x", DisabledMarkers::Star, {"x", false, true}},
        {"Cx", DisabledMarkers::StartUp, {"x", false, true}},
        // A character, not a byte: no half sequence is left behind.
        {"\xC3\xA4x", DisabledMarkers::Star, {"x", false, true}},
        {"\xFFx", DisabledMarkers::Star, {"x", false, true}},
        {"+", DisabledMarkers::Star, {"", true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        expectSameEntries({readMarkedLine(c.line, c.markers)}, {c.expected});
    }
}

TEST(ListFilesTest, TextRulesOfReading) {
    // splitListLines accepts CRLF, LF and CR endings and drops empty lines; empty text gives no
    // lines at all.
    EXPECT_THAT(splitListLines("+a\r\n\r\n-b\n\n*c\rd\r\n"), ElementsAre("+a", "-b", "*c", "d"));
    EXPECT_THAT(splitListLines(""), IsEmpty());
    // A UTF-8 mark is dropped, the bytes after it stay exactly as they are.
    EXPECT_EQ(decodeListText("\xEF\xBB\xBF+a\xFF", true, {}), "+a\xFF");
    // With utf8 on, bytes that are not UTF-8 are kept and the converter is not called, unlike
    // decodeSettingsText.
    EXPECT_EQ(decodeListText("+a\xFF", true, [](std::string_view) { return std::string("no"); }),
              "+a\xFF");
    // A UTF-16 mark names the encoding.
    EXPECT_EQ(decodeListText(std::string("\xFF\xFE+\0\xE4\0", 6), true, {}), "+\xC3\xA4");
    EXPECT_EQ(decodeListText(std::string("\xFE\xFF\0+\0\xE4", 6), true, {}), "+\xC3\xA4");
    // Written without UTF-8, the file is in the locale's character set.
    EXPECT_EQ(
        decodeListText("+\xE4", false, [](std::string_view s) { return "L" + std::string(s); }),
        "L+\xE4");
}

TEST(ListFilesTest, EmptyLinesOfAHandMadeFileAreSkipped) {
    ListWorld w;
    const std::string file = w.tree.path("hand.txt");
    writeFile(file, "\r\n+/a/\r\n\r\n-/b/\r\n\r\n");
    // Loading a file does not rename the list, unlike saving it under a name.
    ASSERT_TRUE(loadListFile(ListKind::Skip, file, w.lists));
    expectSameEntries(w.state.skipList, {{"/a/", true, true}, {"/b/", false, true}});
    EXPECT_TRUE(w.logged("ExcludeList=" + file));
    // The skip list's own file name stays.
    EXPECT_EQ(w.state.excListname, w.tree.path("kestrix.exclist.txt"));
}

TEST(ListFilesTest, AnExistingFileIsReplacedAppendedToOrLeftAlone) {
    struct Case {
        Answer answer;
        std::string expected;
        bool saved;
    };
    const std::string old = "old\r\n";
    // Replace rewrites the file with a mark in front. Append adds the new lines after the old ones
    // without a mark. Cancel leaves the file alone and the save returns false.
    const Case cases[] = {
        {Answer::Replace, std::string(Bom) + "/new/\r\n", true},
        {Answer::Append, old + "/new/\r\n", true},
        {Answer::Cancel, old, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        ListWorld w;
        w.state.fileList = {"/new/"};
        const std::string file = w.tree.path("files.txt");
        writeFile(file, old);
        w.ui.answers = {c.answer};
        // The log size before the save lets the Cancel case show that nothing was logged.
        const std::size_t logged = w.log.lines().size();
        EXPECT_EQ(saveListAs(ListKind::Files, file, w.lists), c.saved);
        // One question is asked about the existing file, with the file name as its text, and it
        // takes the queued answer.
        ASSERT_EQ(w.ui.questions.size(), 1u);
        EXPECT_EQ(w.ui.questions[0].text, file);
        EXPECT_EQ(readFile(file), c.expected);
        // The file list takes the chosen name at once, even when the answer is Cancel.
        EXPECT_EQ(w.state.fileListName, file);
        if (c.saved) {
            EXPECT_TRUE(w.logged("File_list_Items=1"));
            EXPECT_TRUE(w.logged("File_list_Name=" + file));
        } else {
            EXPECT_EQ(w.log.lines().size(), logged);
        }
    }
}

TEST(ListFilesTest, ACancelledDialogSavesNothing) {
    ListWorld w;
    // std::nullopt is a dialog closed without a name. The status text depends on the list kind,
    // and nothing is logged or created.
    EXPECT_FALSE(saveListAs(ListKind::Include, std::nullopt, w.lists));
    EXPECT_EQ(w.ui.status(), "Save cancelled");
    EXPECT_FALSE(saveListAs(ListKind::Files, std::nullopt, w.lists));
    EXPECT_EQ(w.ui.status(), "Save File_list cancelled");
    EXPECT_THAT(w.log.lines(), IsEmpty());
    EXPECT_THAT(fixture::folderNames(w.tree.root()), IsEmpty());
}

TEST(ListFilesTest, AFileThatCannotBeOpenedIsToldAndTheListNameStays) {
    ListWorld w;
    w.state.skipList = ThreeStates;
    // The folder does not exist, so opening fails. The message starts with the path, and the skip
    // list keeps its old file name and logs no new one.
    const std::string file = w.tree.path("missing/skip.txt");
    EXPECT_FALSE(saveListAs(ListKind::Skip, file, w.lists));
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_THAT(w.ui.messages[0].text, ::testing::StartsWith("Cannot open(create): " + file));
    EXPECT_EQ(w.state.excListname, w.tree.path("kestrix.exclist.txt"));
    EXPECT_FALSE(w.logged("Exclude_list_Name=" + file));
}

TEST(ListFilesTest, AFullDiskLeavesTheOldFileWhole) {
    // SmallDisk provides a small file system that can be filled; the case is skipped where it
    // cannot be mounted.
    fixture::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    ListWorld w;
    const std::string old = std::string(Bom) + "+/kept/\r\n";
    disk.write("inc.txt", old);
    disk.fill();
    w.state.incListName = disk.path("inc.txt");
    // 500 names of 201 bytes each, far more than the filled disk can take.
    w.state.includeList.assign(500, {std::string(200, 'd') + "/", true, true});
    // Neither Replace nor Append may change the existing file when the new content cannot be
    // written completely.
    for (const Answer answer : {Answer::Replace, Answer::Append}) {
        w.ui.answers = {answer};
        EXPECT_FALSE(saveListAs(ListKind::Include, disk.path("inc.txt"), w.lists));
        EXPECT_EQ(disk.read("inc.txt"), old);
    }
    // The save without a question fails the same way and also leaves the file whole.
    autosaveList(ListKind::Include, w.lists);
    EXPECT_EQ(disk.read("inc.txt"), old);
    for (const auto& shown : w.ui.messages)
        EXPECT_THAT(shown.text, ::testing::StartsWith("Close failed for: " + disk.path("inc.txt")));
    // One "Close failed" message per failed save: two from saveListAs and one from autosaveList.
    EXPECT_EQ(w.ui.messages.size(), 3u);
}

TEST(ListFilesTest, ShutDownSavesEachListToItsFileWithoutAQuestion) {
    ListWorld w;
    w.state.includeList = ThreeStates;
    w.state.skipList = {{"/skip/", true, true}};
    w.state.fileList = {"/f/one.txt", "/f/two\xFF.txt"};
    writeFile(w.state.excListname, "old and long\r\n");
    // closeDown calls these callbacks during shut-down; here each one saves its list through
    // autosaveList.
    ShutdownActions actions;
    actions.saveIncludeList = [&] { autosaveList(ListKind::Include, w.lists); };
    actions.saveSkipList = [&] { autosaveList(ListKind::Skip, w.lists); };
    actions.saveFileList = [&] { autosaveList(ListKind::Files, w.lists); };
    // With saveFileList off, the file list is not written at shut-down.
    w.state.saveFileList = false;
    closeDown(w.targets, w.context, actions);

    EXPECT_THAT(w.ui.questions, IsEmpty());
    // The longer old content is fully replaced, and no question is asked before overwriting.
    EXPECT_EQ(readFile(w.state.excListname), std::string(Bom) + "+/skip/\r\n");
    EXPECT_EQ(readFile(w.state.incListName).substr(0, 4), std::string(Bom) + "+");
    // The file list's file is never created.
    EXPECT_FALSE(w.fs.exists(w.state.fileListName));
    // During shut-down the name part is told for the include and skip lists.
    EXPECT_TRUE(w.logged("Include_list_Name=kestrix.inclist.txt"));
    EXPECT_TRUE(w.logged("Exclude_list_Name=kestrix.exclist.txt"));
    EXPECT_TRUE(w.logged("Include_list_saved=Yes"));
    EXPECT_FALSE(w.logged("File_list_saved=Yes"));

    // Once saveFileList is on, autosave writes the file list as plain names after a mark, invalid
    // bytes included, and logs the full path.
    w.state.saveFileList = true;
    autosaveList(ListKind::Files, w.lists);
    EXPECT_EQ(readFile(w.state.fileListName),
              std::string(Bom) + "/f/one.txt\r\n/f/two\xFF.txt\r\n");
    EXPECT_TRUE(w.logged("File_list_Name=" + w.state.fileListName));
}

TEST(ListFilesTest, StartUpEmptiesEachListWhoseFileExistsAndFillsIt) {
    ListWorld w;
    w.state.includeList = {{"/before/", true, true}};
    w.state.skipList = {{"/stays/", true, true}};
    w.state.fileList = {"/before.txt"};
    // The include file has a mark and uses ':' as a marker, which start-up reads as disabled. The
    // blank line in the file list's file is skipped.
    writeFile(w.state.incListName, std::string(Bom) + "+/a/\r\n:/b/\r\n-/c/\r\n");
    writeFile(w.state.fileListName, "/x.txt\r\n\r\n/y.txt\r\n");
    // Each list whose file exists is emptied and filled from it. The skip list has no file, so it
    // keeps its entry, and no message is shown.
    loadSavedLists(w.lists);
    expectSameEntries(w.state.includeList,
                      {{"/a/", true, true}, {"/b/", false, false}, {"/c/", false, true}});
    expectSameEntries(w.state.skipList, {{"/stays/", true, true}});
    EXPECT_THAT(w.state.fileList, ElementsAre("/x.txt", "/y.txt"));
    EXPECT_THAT(w.ui.messages, IsEmpty());
}

// With UTF8 off under a Latin-1 locale the list is written in the locale's character set,
// without a byte-order mark, and read back from it.
TEST(ListFilesTest, ALocaleListComesBack) {
    // A Latin-1 locale is made or found; the case is skipped where that is not possible.
    const fixture::MadeLocale& latin1 = fixture::madeLocale("fr_FR", "ISO-8859-1");
    if (!latin1.problem.empty())
        GTEST_SKIP() << latin1.problem;
    fixture::ScopedLocale locale(latin1);
    ASSERT_TRUE(locale.active());
    ListWorld w;
    // fromLocaleEncoding converts the locale's bytes to UTF-8 when the list is read back.
    w.lists.fromLocale = fromLocaleEncoding;
    w.state.utf8 = false;
    w.state.includeList = {{"/caf\xC3\xA9/", true, true}};
    // With utf8 off, the saved file has no mark, and the two-byte UTF-8 sequence becomes the
    // single byte 0xE9.
    autosaveList(ListKind::Include, w.lists);
    EXPECT_EQ(readFile(w.state.incListName), "+/caf\xE9/\r\n");
    w.state.includeList.clear();
    loadSavedLists(w.lists);
    expectSameEntries(w.state.includeList, {{"/caf\xC3\xA9/", true, true}});
}

TEST(ListEntriesTest, SelectAllAndNoneLeaveDisabledEntriesAlone) {
    std::vector<CheckedLine> list = ThreeStates;
    // checkEnabledEntries sets or clears checked on enabled entries only, so the disabled third
    // entry stays unchecked.
    checkEnabledEntries(list, true);
    EXPECT_TRUE(list[0].checked && list[1].checked);
    EXPECT_FALSE(list[2].checked);
    checkEnabledEntries(list, false);
    EXPECT_FALSE(list[0].checked || list[1].checked);
    // gotoFolder returns the entry text ending in '/', adding one when missing, and nothing for a
    // disabled entry.
    EXPECT_EQ(gotoFolder(list[1]), std::optional<std::string>("-x \"q\" '1'/"));
    EXPECT_EQ(gotoFolder({"/no/slash", false, true}), std::optional<std::string>("/no/slash/"));
    EXPECT_EQ(gotoFolder(list[2]), std::nullopt);
}

TEST(ListEntriesTest, ANameWithALineBreakIsNeverAdded) {
    fixture::FakeUserInterface ui;
    std::vector<CheckedLine> list;
    // appendDirectory adds the same name twice without complaint but refuses names with LF or CR,
    // showing one message per refusal.
    EXPECT_TRUE(appendDirectory(list, "/a/", ui));
    EXPECT_TRUE(appendDirectory(list, "/a/", ui));  // no duplicate test
    EXPECT_FALSE(appendDirectory(list, "/two\nlines/", ui));
    EXPECT_FALSE(appendDirectory(list, "/cr\r/", ui));
    EXPECT_EQ(list.size(), 2u);
    ASSERT_EQ(ui.messages.size(), 2u);
    // The message shows the name with the line break replaced by a visible three-byte sequence.
    EXPECT_EQ(ui.messages[0].text,
              "Not added, the name holds a line break: /two\xE2\x90\x8Alines/");
}

TEST(ListEntriesTest, SelectedItemLinesJoinTheFileList) {
    fixture::FakeUserInterface ui;
    ItemList items;
    items.setSorted(false);
    // Five item lines in the unsorted layout, one with a line break in its name.
    for (const char* name : {"a.txt", "b | c.txt", "-d.txt", "e\nf.txt", "g.txt"})
        items.add(
            formatItemEntry({":", "v", "/d/", name, "1", "2026-01-01 10:00"}, Layout::Unsorted));
    std::vector<std::string> files{"/kept"};
    // With nothing selected, nothing is added and the status says so.
    EXPECT_EQ(addSelectedFiles(items, Layout::Unsorted, files, ui), 0u);
    EXPECT_EQ(ui.status(), "Add failed: no item selected");

    items.setSelection({0, 1, 2, 4});
    // Each selected line becomes folder plus name, appended after the entries already there; the
    // names are not escaped.
    EXPECT_EQ(addSelectedFiles(items, Layout::Unsorted, files, ui), 4u);
    EXPECT_EQ(ui.status(), "4 files added to File List");
    EXPECT_THAT(files, ElementsAre("/kept", "/d/a.txt", "/d/b | c.txt", "/d/-d.txt", "/d/g.txt"));

    items.setSelection({3});
    // The selected name holds a line break, so it is refused: the count is 0 and one message is
    // shown.
    EXPECT_EQ(addSelectedFiles(items, Layout::Unsorted, files, ui), 0u);
    EXPECT_EQ(ui.status(), "0 files added to File List");
    EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace kestrix
