/*
 * Checks how saveLogFile writes the activity log to a file, and how findInItems and findInLog
 * select matching lines. The fixture points the log name into a temporary tree and uses the real
 * POSIX file system, a fixed clock, and a fake user interface. The fake records questions,
 * messages and status text, and answers from a queued list. save hands saveLogFile a chooser that
 * returns chosen, so resetting chosen acts as a cancelled dialog and changing it picks another
 * path. Written files are read back as raw bytes and compared with text built from the same clock.
 */
#include "core/log/LogFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "FakeUserInterface.h"
#include "SmallDisk.h"
#include "TempTree.h"
#include "core/log/FindLines.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using fixture::FakeUserInterface;
using fixture::FixedClock;
using fixture::TempTree;
using ::testing::ElementsAre;

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() {
        state.logName = tree.path("kestrix.log");
        state.startUpProg = "kestrix";
        state.copyright = "(c) us";
    }

    // With interactive false this is the save at exit; the tests below expect it to ask no
    // question.
    void save(bool interactive = true) {
        saveLogFile(
            interactive, [this](const std::string&) { return chosen; }, state, log, fs, ui, clock);
    }
    std::string read() {
        std::string bytes;
        fs.readWholeFile(state.logName, bytes);
        return bytes;
    }
    // Drops the first 24 characters of a log line, which come before the message text; the line
    // holding "LogRecords=2" yields just that.
    std::string message(std::size_t index) const { return log.lines()[index].substr(24); }

    TempTree tree;
    SessionState state;
    FixedClock clock;
    ActivityLog log{clock};
    PosixFileSystem fs;
    FakeUserInterface ui;
    std::optional<std::string> chosen{tree.path("kestrix.log")};
};

// The file starts with the UTF-8 byte-order mark, then four header lines marked ";  ", then one
// stamped line per record. Save_Logfile is the last line written. LogRecords=2, counting Scan and
// Save_Logfile, then goes into the log only, as its third line.
TEST_F(LogFileTest, NewFileHasByteOrderMarkHeaderAndTheSaveLineLast) {
    log.addLog("Scan=*.txt");
    save();
    const std::string written = "- Log written: " + formatLocaleDateTime(clock.fixed);
    const std::string stamp = formatLogStamp(clock.fixed) + " ";
    EXPECT_EQ(read(), "\xEF\xBB\xBF;  \r\n;  - kestrix - (c) us\r\n;  " + written + "\r\n;  \r\n" +
                          stamp + "Scan=*.txt\r\n" + stamp + "Save_Logfile=" + state.logName +
                          "\r\n");
    EXPECT_EQ(message(2), "LogRecords=2");
    EXPECT_EQ(state.header1, written);
}

TEST_F(LogFileTest, ClearedLogSavesTheNoticeAndCountsTwo) {
    log.addLog("old");
    // clearLog leaves a single notice line, so the save writes that notice plus Save_Logfile and
    // counts 2.
    clearLog(log, clock);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Log cleared at: " + formatLocaleDateTime(clock.fixed));
    save();
    EXPECT_EQ(log.lines().back().substr(24), "LogRecords=2");
}

TEST_F(LogFileTest, ExistingFileFollowsTheFileMode) {
    // Two zero bytes are already there: appending writes the header after them with no byte-order
    // mark, while replacing starts the file over with one.
    tree.file("kestrix.log", 2);
    state.outFilePrompt = false;
    state.outFileAppend = true;
    save();  // appended without asking, no byte-order mark
    EXPECT_EQ(read().substr(0, 5), std::string(2, '\0') + ";  ");
    EXPECT_TRUE(ui.questions.empty());

    state.outFileAppend = false;
    state.outFilePrompt = true;
    ui.answers = {Answer::Cancel};
    const std::string before = read();
    save();
    EXPECT_EQ(read(), before);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, state.logName);

    ui.answers = {Answer::Replace};
    save();
    EXPECT_EQ(read().substr(0, 6), "\xEF\xBB\xBF;  ");
}

TEST_F(LogFileTest, SaveAtExitReusesTheFileWithoutByteOrderMark) {
    tree.file("kestrix.log", 100);
    state.logSave = true;
    // At exit with logSave set, the 100 old bytes are overwritten with no byte-order mark and no
    // question.
    save(false);
    EXPECT_EQ(read().substr(0, 3), ";  ");
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(LogFileTest, SaveAtExitOnAFullDiskKeepsTheOldLog) {
    fixture::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    state.logName = disk.path("kestrix.log");
    state.logSave = true;
    disk.write("kestrix.log", "old log\r\n");
    // Once the disk is full the write fails: the old content stays, one message gives the file
    // name and the ENOSPC text, and the failure is the last log line.
    disk.fill();
    log.addLog("Closing_down=Yes");
    save(false);

    EXPECT_EQ(disk.read("kestrix.log"), "old log\r\n");
    const std::string failure = "Cannot write: " + state.logName;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, failure + "\n" + std::strerror(ENOSPC));
    EXPECT_EQ(message(log.lines().size() - 1), failure);  // no "LogRecords=": nothing was saved
}

TEST_F(LogFileTest, CancelAndFailuresWriteNothing) {
    chosen.reset();
    save();
    EXPECT_EQ(ui.status(), "Save log cancelled");
    EXPECT_FALSE(fs.exists(state.logName));

    // A path in a missing folder fails at create with ENOENT; neither this failure nor the cancel
    // adds a line to the log.
    chosen = tree.path("missing/kestrix.log");
    save();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot open(create): " + tree.path("missing/kestrix.log") +
                                       "\n" + std::strerror(ENOENT));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LogFileTest, WithoutUtf8TheLocaleCharacterSetIsWritten) {
    state.utf8 = false;  // the tests run in the C locale: ASCII
    log.addLog("caf\xC3\xA9");
    save();
    const std::string written = read();
    EXPECT_EQ(written.substr(0, 3), ";  ");
    // The two UTF-8 bytes of the accented letter become a single '?', and no byte-order mark is
    // written.
    EXPECT_NE(written.find(" caf?\r\n"), std::string::npos);
}

TEST(FindLinesTest, FindInItemsSelectsExactlyTheMatches) {
    FixedClock clock;
    ActivityLog log(clock);
    FakeUserInterface ui;
    ItemList items;
    for (const char* line : {"alpha", "alphabet", "beta"})
        items.add(line);
    items.setSelected(2, true);
    EXPECT_EQ(findInItems(items, "alpha", ui, log), 2u);
    EXPECT_TRUE(items.isSelected(0));
    EXPECT_TRUE(items.isSelected(1));
    EXPECT_FALSE(items.isSelected(2));
    EXPECT_EQ(ui.status(), "ItemsFound=2");

    EXPECT_EQ(findInItems(items, "ALPHA", ui, log), 0u);  // case-sensitive
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "ALPHA - not found in Items");

    items.setSelected(2, true);
    EXPECT_EQ(findInItems(items, "", ui, log), 1u);  // nothing searched: the selection counts
}

TEST(FindLinesTest, FindInLogReplacesTheSelection) {
    FixedClock clock;
    ActivityLog log(clock);
    FakeUserInterface ui;
    log.addLog("Scan=*.txt");
    log.addLog("Dir *.* ");
    std::vector<std::size_t> selected{1};
    // findInLog overwrites selected with the matching indexes, turning {1} into {0}, and each
    // search logs its count.
    EXPECT_EQ(findInLog(log, "Scan=", selected, ui), 1u);
    EXPECT_THAT(selected, ElementsAre(0u));
    EXPECT_EQ(findInLog(log, "nowhere", selected, ui), 0u);
    EXPECT_EQ(ui.messages.back().text, "nowhere - not found in Log");
    EXPECT_EQ(log.lines().back().substr(24), "LogEntriesFound=0");

    // After the two searches the log holds the two added lines plus one count line per search;
    // removing indexes 0 and 2 leaves "Dir *.* " and the zero count.
    log.removeLines({0, 2});
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].substr(24), "Dir *.* ");
}

}  // namespace
}  // namespace kestrix
