/*
 * Checks how scanned item lines become an output file. OutputFile turns an entry's fields into a
 * data line and a title line according to the session options. saveItemList opens the file, writes
 * header, entries and statistics, and reports through the log and the user interface, while
 * ScanDriver's scan to file writes hits as they are found. Files go through the real POSIX file
 * system in a temporary tree; SmallDisk gives a disk that can be filled to force write failures,
 * and tests that use it skip when it cannot be mounted. Every file line ends in CR LF, and header
 * and statistics lines start with ';'.
 */
#include "core/scan/OutputFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "FakeUserInterface.h"
#include "SmallDisk.h"
#include "TempTree.h"
#include "TestLocale.h"
#include "core/scan/ScanDriver.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using fixture::FakeUserInterface;
using fixture::FixedClock;
using fixture::SmallDisk;
using fixture::TempTree;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Attr, volume, path, name, size and date, in the order of the title line's columns.
const ItemFieldViews report{":", "DATA", "/data/", "report.txt", "1234", "2023-05-17 09:41"};

// The ".CSV settings" preset.
void csv(SessionState& s) {
    // With quotes on, each field is wrapped in double quotes and joined by the bare separator.
    // Titles add a title line, while headers, statistics and the scan-string column are left out.
    s.outputSep = ",";
    s.quotes = true;
    s.titles = true;
    s.headers = false;
    s.statistics = false;
    s.listScan = false;
}

// set adjusts the session before the file opens; data and title are the exact lines expected for
// fields written with the scan string "*.txt".
struct LineCase {
    const char* name;
    std::function<void(SessionState&)> set;
    ItemFieldViews fields;
    const char* data;
    const char* title;
};

class OutputLineTest : public ::testing::TestWithParam<LineCase> {
protected:
    TempTree tree;
    SessionState state;
    FixedClock clock;
    ActivityLog log{clock};
    PosixFileSystem fs;
    FakeUserInterface ui;
};

// The delimiter is fixed when the file is opened, so each case opens one.
TEST_P(OutputLineTest, BuildsDataAndTitleLines) {
    GetParam().set(state);
    state.saveName = tree.path("out.txt");
    OutputFile output(state, log, fs, ui, clock);
    // The dialog callback accepts and no file exists yet, so init reports Created; the second
    // argument is the text for the header.
    ASSERT_EQ(output.init([] { return true; }, "Kestrix Version 1.3.5"), OutputOpen::Created);
    EXPECT_EQ(output.dataLine(GetParam().fields, "*.txt"), GetParam().data);
    EXPECT_EQ(output.titleLine(), GetParam().title);
    output.close(ItemList{});
}

// Without quotes each separator gets a blank on each side, so a tab gives " \t " and two blanks
// give four. An empty volume drops its data field but keeps the title column, while not retrieving
// volumes drops both. gluePath false splits path and name into two columns.
INSTANTIATE_TEST_SUITE_P(
    Options, OutputLineTest,
    ::testing::Values(
        LineCase{"Defaults", [](SessionState&) {}, report,
                 ": \t DATA \t /data/report.txt \t 1234 \t 2023-05-17 09:41",
                 "Attr \t Volume \t Path/Filename \t Size \t Date"},
        LineCase{"CsvPreset", csv, report,
                 R"(":","DATA","/data/report.txt","1234","2023-05-17 09:41")",
                 R"("Attr","Volume","Path/Filename","Size","Date")"},
        LineCase{"CommaWithoutQuotes", [](SessionState& s) { s.outputSep = ","; }, report,
                 ": , DATA , /data/report.txt , 1234 , 2023-05-17 09:41",
                 "Attr , Volume , Path/Filename , Size , Date"},
        LineCase{"VersionZeroThreeIsFourBlanks", [](SessionState& s) { s.outputSep = "  "; },
                 report, ":    DATA    /data/report.txt    1234    2023-05-17 09:41",
                 "Attr    Volume    Path/Filename    Size    Date"},
        LineCase{"PathNotGlued", [](SessionState& s) { s.gluePath = false; }, report,
                 ": \t DATA \t /data/ \t report.txt \t 1234 \t 2023-05-17 09:41",
                 "Attr \t Volume \t Path \t Filename \t Size \t Date"},
        LineCase{"PathLeftOut", [](SessionState& s) { s.listPath = false; }, report,
                 ": \t DATA \t report.txt \t 1234 \t 2023-05-17 09:41",
                 "Attr \t Volume \t Filename \t Size \t Date"},
        LineCase{"EmptyVolumeWritesNoField",
                 [](SessionState&) {},
                 {":", "", "/data/", "report.txt", "1234", "2023-05-17 09:41"},
                 ": \t /data/report.txt \t 1234 \t 2023-05-17 09:41",
                 "Attr \t Volume \t Path/Filename \t Size \t Date"},
        // Lines scanned without volume names hold no volume field: nor does their title line.
        LineCase{"VolumesNotRetrieved",
                 [](SessionState& s) { s.retrieveVolumename = false; },
                 {":", "", "/data/", "report.txt", "1234", "2023-05-17 09:41"},
                 ": \t /data/report.txt \t 1234 \t 2023-05-17 09:41",
                 "Attr \t Path/Filename \t Size \t Date"},
        LineCase{"ScanStringFirst", [](SessionState& s) { s.listScan = true; }, report,
                 "*.txt \t : \t DATA \t /data/report.txt \t 1234 \t 2023-05-17 09:41",
                 "String \t Attr \t Volume \t Path/Filename \t Size \t Date"},
        LineCase{"OnlyTheName",
                 [](SessionState& s) {
                     // With only the name listed, no separator is written at all.
                     s.listAttr = s.listVolume = s.listPath = s.listSize = s.listDate = false;
                 },
                 report, "report.txt", "Filename"},
        LineCase{"QuotesInsideFieldsAreDoubled",
                 csv,
                 {":", "", "/a \"b\"/", "say \"hi\".txt", "1", "2023-05-17 09:41"},
                 R"(":","/a ""b""/say ""hi"".txt","1","2023-05-17 09:41")",
                 R"("Attr","Volume","Path/Filename","Size","Date")"}),
    [](const auto& row) { return std::string(row.param.name); });

class OutputFileTest : public ::testing::Test {
protected:
    // Every save goes to out.txt in the temporary tree unless a test points it elsewhere.
    OutputFileTest() { state.saveName = tree.path("out.txt"); }

    std::string read(const std::string& name) {
        std::string bytes;
        fs.readWholeFile(tree.path(name), bytes);
        return bytes;
    }
    std::vector<std::string> lines(const std::string& name) {
        const std::string bytes = read(name);
        std::vector<std::string> out;
        std::size_t start = 0;
        // Splits on CR LF; a last line without CR LF would leave start short of the size and fail
        // the check below.
        for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            out.push_back(bytes.substr(start, end - start));
        }
        EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
        return out;
    }
    long long save() {
        // Always accepts the dialog and lists "*.*" as the scan string. The result is the number
        // of saved entries, or -1 when the dialog is cancelled or the file cannot be opened.
        return saveItemList(
            output, [] { return true; }, "Kestrix Version 1.3.5", items, "*.*", state, log, ui);
    }

    TempTree tree;
    SessionState state;
    FixedClock clock;
    ActivityLog log{clock};
    PosixFileSystem fs;
    FakeUserInterface ui;
    ItemList items;
    OutputFile output{state, log, fs, ui, clock};
};

TEST_F(OutputFileTest, SavesHeaderLinesAndStatistics) {
    state.copyright = "(c) us";
    items.add(": |  | /d/ | small.txt | 1024 | 2021-03-04 05:06");
    items.add(": | V | /d/ | big.txt | 3072 | 2020-01-01 00:00");
    items.add("Scan cancelled");  // no entry: left out of data and figures
    // The empty volume leaves out its field in the first data line. Sizes are shown in Kbytes of
    // 1024: the 4096-byte total shows as "4", and each extreme with three decimals, so 1024 bytes
    // shows as "1.000".
    EXPECT_EQ(save(), 2);
    const std::string saved = "- File saved on: " + formatLocaleDateTime(clock.fixed);
    EXPECT_THAT(
        lines("out.txt"),
        ElementsAre(";  ", ";  - Kestrix Version 1.3.5 -- (c) us", ";  " + saved, ";  - ", ";  ",
                    ": \t /d/small.txt \t 1024 \t 2021-03-04 05:06",
                    ": \t V \t /d/big.txt \t 3072 \t 2020-01-01 00:00", ";  ", ";  Total number 2",
                    ";    Total size 4 Kbytes", "; Smallest size 1.000 Kbytes",
                    "; Smallest name /d/small.txt", ";  Largest size 3.000 Kbytes",
                    ";  Largest name /d/big.txt", ";   Oldest date 2020-01-01 00:00",
                    ";   Oldest name /d/big.txt", "; Youngest date 2021-03-04 05:06",
                    "; Youngest name /d/small.txt", ";  "));
    EXPECT_EQ(ui.status(), "Saved=2");
    EXPECT_EQ(log.lines().back().substr(24), "Saved=2");
    // The log opens with "Save" and the path, and ends with the count.
    EXPECT_EQ(log.lines().front().substr(24), "Save " + tree.path("out.txt"));
}

TEST_F(OutputFileTest, EmptyListWritesHeaderTitleAndStatistics) {
    state.titles = true;
    EXPECT_EQ(save(), 0);
    const std::vector<std::string> written = lines("out.txt");
    // Five header lines, the title and twelve statistics lines. With nothing counted, the smallest
    // size shows its starting value 999999999999999 with thousands separators.
    ASSERT_EQ(written.size(), 5u + 1u + 12u);
    EXPECT_EQ(written[5], "Attr \t Volume \t Path/Filename \t Size \t Date");
    EXPECT_EQ(written[9], "; Smallest size 999,999,999,999,999.000 Kbytes");
    EXPECT_EQ(ui.status(), "Saved=0");
}

TEST_F(OutputFileTest, ExistingFileIsAppendedReplacedOrLeftAlone) {
    state.headers = state.statistics = false;
    items.add(": |  | /d/ | a | 1 | 2021-03-04 05:06");
    tree.file("out.txt", 3);  // three zero bytes

    state.outFilePrompt = false;
    // Appending keeps the three zero bytes in front of the new line; replacing below drops them.
    state.outFileAppend = true;
    save();
    EXPECT_EQ(read("out.txt"), std::string(3, '\0') + ": \t /d/a \t 1 \t 2021-03-04 05:06\r\n");

    state.outFileAppend = false;
    state.outFileReplace = true;
    save();
    EXPECT_EQ(read("out.txt"), ": \t /d/a \t 1 \t 2021-03-04 05:06\r\n");

    state.outFileReplace = false;
    state.outFilePrompt = true;
    ui.answers = {Answer::Cancel};
    // Cancel on the prompt returns -1 and leaves the file alone; the question carries the file
    // name.
    EXPECT_EQ(save(), -1);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, tree.path("out.txt"));
    EXPECT_EQ(ui.status(), "Save_file=cancelled");
    EXPECT_EQ(read("out.txt"), ": \t /d/a \t 1 \t 2021-03-04 05:06\r\n");

    ui.answers = {Answer::Append};
    save();
    // Answering Append adds a second copy of the line.
    EXPECT_EQ(lines("out.txt").size(), 2u);
}

TEST_F(OutputFileTest, CancelledDialogAndUnopenableFile) {
    // A dialog that declines makes the save return -1 before any file is opened.
    EXPECT_EQ(saveItemList(
                  output, [] { return false; }, "", items, "", state, log, ui),
              -1);
    EXPECT_EQ(ui.status(), "Save_file=cancelled");

    state.saveName = tree.path("missing/out.txt");
    EXPECT_EQ(save(), -1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Cannot open: " + tree.path("missing/out.txt") + "\n" + std::strerror(ENOENT));
    // After the open fails, the output is not left open.
    EXPECT_FALSE(output.isOpen());
}

TEST_F(OutputFileTest, OddNamesAreWrittenByteExact) {
    state.headers = state.statistics = false;
    // Invalid UTF-8, quotes, a comma, " | " and a tab all pass through unchanged, and the name
    // holding " | " still comes out whole.
    const std::string odd = "bad\xFF\xFE \"q\" , | x\tnew";
    items.add(": |  | /d/ | " + odd + " | 5 | 2021-03-04 05:06");
    save();
    EXPECT_EQ(read("out.txt"), ": \t /d/" + odd + " \t 5 \t 2021-03-04 05:06\r\n");
}

// Every line of the file is one entry: without quotes a CR or LF in a name is written as its
// picture, so that a name cannot forge lines; a quoted field may hold them, as CSV allows.
TEST_F(OutputFileTest, ALineBreakInANameCannotStartALine) {
    state.headers = false;
    const std::string forged = "x\r\n: \t forged.txt \t 5 \t 2021-03-04 05:06";
    items.add(": |  | /d/ | " + forged + " | 5 | 2021-03-04 05:06");
    save();
    // CR and LF are replaced by the UTF-8 of their Unicode control pictures, so the forged text
    // stays inside the name.
    const std::string shown = "x\xE2\x90\x8D\xE2\x90\x8A: \t forged.txt \t 5 \t 2021-03-04 05:06";
    const std::vector<std::string> written = lines("out.txt");
    // One data line and twelve statistics lines: the forged line did not split the entry, and
    // index 5, the smallest name, carries the same pictures.
    ASSERT_EQ(written.size(), 1u + 12u);
    EXPECT_EQ(written[0], ": \t /d/" + shown + " \t 5 \t 2021-03-04 05:06");
    EXPECT_EQ(written[5], "; Smallest name /d/" + shown);

    csv(state);
    state.outFileReplace = true;
    state.outFilePrompt = false;
    save();
    // With the CSV preset, quoted fields and replacing on, the raw CR LF stays inside the field.
    EXPECT_THAT(read("out.txt"), HasSubstr("\"/d/" + forged + "\",\"5\""));
}

TEST_F(OutputFileTest, ScanToFileStreamsHitsWithoutStatistics) {
    tree.file("tree/a.txt", 1);
    tree.file("tree/sub/b.txt", 2);
    ScanCriteria criteria;
    state.headers = false;
    state.selectedDir = tree.path("tree");
    state.retrieveVolumename = false;
    ScanDriver driver(state, criteria, items, log, fs, ui, clock);
    driver.setOutputFile(
        &output, [] { return true; }, "Kestrix Version 1.3.5");
    // Hits go straight to the file, in an order the walk does not fix (hence the unordered match);
    // the list stays empty and scanToFile is cleared afterwards.
    driver.scanToFileCommand();

    // In the order of the walk, and no statistics block even with statistics on.
    EXPECT_THAT(lines("out.txt"),
                ::testing::UnorderedElementsAre(
                    HasSubstr(" \t " + tree.path("tree/a.txt") + " \t 1 \t "),
                    HasSubstr(" \t " + tree.path("tree/sub/b.txt") + " \t 2 \t ")));
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(state.scanToFile);
    std::vector<std::string> messages;
    for (const std::string& line : log.lines())
        messages.push_back(line.substr(24));
    EXPECT_THAT(messages, ::testing::Contains("Scan_to_file=Yes"));
    // The log ends with the count of hits written.
    EXPECT_EQ(messages.back(), "Saved_Items=2");
}

TEST_F(OutputFileTest, CancelledScanToFileLeavesTheNotice) {
    ScanCriteria criteria;
    state.selectedDir = tree.root();
    ScanDriver driver(state, criteria, items, log, fs, ui, clock);
    driver.setOutputFile(
        &output, [] { return false; }, "");
    // The declined dialog leaves "Scan cancelled" as the list's only line, logs Scan=cancelled and
    // creates no file.
    driver.scanToFileCommand();
    EXPECT_THAT(items.lines(), ElementsAre("Scan cancelled"));
    EXPECT_EQ(log.lines().back().substr(24), "Scan=cancelled");
    EXPECT_FALSE(fs.exists(tree.path("out.txt")));
}

// Strips the 24 characters in front of each message text.
std::vector<std::string> messagesOf(const ActivityLog& log) {
    std::vector<std::string> messages;
    for (const std::string& line : log.lines())
        messages.push_back(line.substr(24));
    return messages;
}

// A disk that fills up during a save: the save fails, says so, counts no line as saved, and
// leaves the file as it was.
struct FullDiskCase {
    const char* name;
    const char* oldContent;  // nothing: there is no file yet
    Answer existingFile;     // the "Saving file" answer, when there is a file
    // Runs between the first and the last entry are added: it fills the disk or adds lines that
    // outgrow it.
    std::function<void(const SmallDisk&, ItemList&)> prepare;
};

class OutputFullDiskTest : public OutputFileTest,
                           public ::testing::WithParamInterface<FullDiskCase> {};

// Whatever failed, exactly one message names the file with the ENOSPC text, and the status and
// last log line count zero. failed() stays set, and the file keeps its old bytes, or is not left
// behind if there was none.
TEST_P(OutputFullDiskTest, FailsAndLeavesTheFileAsItWas) {
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    const FullDiskCase& c = GetParam();
    state.saveName = disk.path("out.txt");
    if (c.oldContent)
        disk.write("out.txt", c.oldContent);
    // The answer is queued for the question asked when the file already exists.
    ui.answers = {c.existingFile};
    items.add(": |  | /d/ | first.txt | 1 | 2021-03-04 05:06");
    c.prepare(disk, items);
    items.add(": |  | /d/ | last.txt | 1 | 2021-03-04 05:06");

    save();
    const std::string failure = "Cannot write: " + state.saveName;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, failure + "\n" + std::strerror(ENOSPC));
    EXPECT_EQ(ui.status(), "Saved=0");
    EXPECT_THAT(messagesOf(log), ::testing::Contains(failure));
    EXPECT_EQ(messagesOf(log).back(), "Saved=0");
    EXPECT_TRUE(output.failed());
    EXPECT_EQ(disk.read("out.txt"), c.oldContent ? c.oldContent : "");
    EXPECT_EQ(fs.exists(state.saveName), c.oldContent != nullptr);
}

// The disk is full before the header; a 3000-line list outgrows it; a single 100 KB name does not
// fit after the old line.
INSTANTIATE_TEST_SUITE_P(
    Saves, OutputFullDiskTest,
    ::testing::Values(FullDiskCase{"HeaderOnAFullDisk", nullptr, Answer::Yes,
                                   [](const SmallDisk& disk, ItemList&) { disk.fill(); }},
                      FullDiskCase{"ReplacedByAListLongerThanTheDisk", "old\r\n", Answer::Replace,
                                   [](const SmallDisk&, ItemList& items) {
                                       for (int i = 0; i < 3000; ++i)
                                           items.add(": |  | /d/ | " + std::to_string(i) +
                                                     ".txt | 1 | 2021-03-04 05:06");
                                   }},
                      FullDiskCase{"AppendedOneLineTooLong", "old\r\n", Answer::Append,
                                   [](const SmallDisk&, ItemList& items) {
                                       items.add(": |  | /d/ | " + std::string(100 * 1024, 'n') +
                                                 " | 1 | 2021-03-04 05:06");
                                   }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(OutputFileTest, ScanToAFullDiskKeepsTheHitsInTheList) {
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    // The disk is filled before the scan starts, so writing the header already fails.
    disk.fill();
    tree.file("tree/a.txt", 1);
    tree.file("tree/b.txt", 2);
    state.saveName = disk.path("out.txt");
    state.selectedDir = tree.path("tree");
    ScanCriteria criteria;
    ScanDriver driver(state, criteria, items, log, fs, ui, clock);
    driver.setOutputFile(
        &output, [] { return true; }, "Kestrix Version 1.3.5");
    driver.scanToFileCommand();

    // The header found the disk full: every hit is in the list, none in a file.
    EXPECT_EQ(items.size(), 2u);
    EXPECT_THAT(messagesOf(log), ::testing::Contains("Cannot write: " + state.saveName));
    // Saved_Items=0 is the last log line, and no file is left on the disk.
    EXPECT_EQ(messagesOf(log).back(), "Saved_Items=0");
    EXPECT_FALSE(fs.exists(state.saveName));
}

}  // namespace
}  // namespace kestrix

namespace kestrix {
namespace {

// Names that are empty or hold forbidden characters before the end pass. A trailing slash, colon,
// quote, *, <, >, ?, backslash, |, tab or newline fails.
TEST(FileNameTest, OnlyTheLastCharacterIsExamined) {
    for (const char* valid : {"", "/out/list.txt", "a:b/c*d.txt", "name with blanks"}) {
        EXPECT_TRUE(isValidFileName(valid)) << valid;
    }
    for (const char* invalid :
         {"/out/", "C:", "list.txt\"", "a*", "a<", "a>", "a?", "a\\", "a|", "tab\t", "nl\n"}) {
        EXPECT_FALSE(isValidFileName(invalid)) << invalid;
    }
}

TEST(NumberFormatTest, ThousandsAndDecimals) {
    const NumberSeparators plain;
    // formatNumber rounds to the given decimals before grouping: 999.9996 at three decimals
    // becomes 1000.000, then "1,000.000". The default separators group with commas and mark
    // decimals with a dot.
    EXPECT_EQ(formatNumber(0, 0, plain), "0");
    EXPECT_EQ(formatNumber(1234567.4, 0, plain), "1,234,567");
    EXPECT_EQ(formatNumber(999.9996, 3, plain), "1,000.000");
    EXPECT_EQ(formatNumber(-1, 3, plain), "-1.000");
    EXPECT_EQ(withThousands(1234567, plain), "1,234,567");

    const NumberSeparators french{"\xE2\x80\xAF", ","};  // a narrow no-break space groups
    // The first field groups thousands and the second marks decimals, so 1205.632 gives "1", the
    // narrow space, then "205,632".
    EXPECT_EQ(formatNumber(1205.632, 3, french),
              "1\xE2\x80\xAF"
              "205,632");
    EXPECT_EQ(withThousands(999, french), "999");
}

// Under a locale whose decimal mark is a comma, printf's digits read "12,05,,632".
TEST(NumberFormatTest, DigitsDoNotDependOnTheLocale) {
    // madeLocale reports a problem when the German locale cannot be built, and the test is then
    // skipped.
    const fixture::MadeLocale& german = fixture::madeLocale("de_DE", "UTF-8");
    if (!german.problem.empty())
        GTEST_SKIP() << german.problem;
    fixture::ScopedLocale locale(german);
    ASSERT_TRUE(locale.active());
    EXPECT_EQ(formatNumber(1205.632, 3, NumberSeparators{}), "1,205.632");
    // Only the given separators set the marks: swapping them gives "48.828.812" and "1.205,632".
    EXPECT_EQ(formatNumber(48828812.4, 0, NumberSeparators{".", ","}), "48.828.812");
    EXPECT_EQ(formatNumber(1205.632, 3, NumberSeparators{".", ","}), "1.205,632");
}

}  // namespace
}  // namespace kestrix
