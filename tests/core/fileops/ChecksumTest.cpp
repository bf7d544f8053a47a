/*
 * Tests the checksum commands over the item list, the saved checksum list format and verification
 * of such lists. The ChecksumTest fixture wires a temporary tree, the POSIX file system, session
 * state, a fake user interface and a fixed clock into a BatchEnvironment. entry() turns files in
 * the tree into item-list lines, which checksumCommand reads back into paths. Results come back as
 * ChecksumOutcome pairs in list order. Counts and timing go to the UI status line, UI messages and
 * the activity log, which the tests read through logText.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>

#include "FakeUserInterface.h"
#include "FileBytes.h"
#include "TempTree.h"
#include "core/base/Text.h"
#include "core/fileops/ChecksumKind.h"
#include "core/fileops/ChecksumListFile.h"
#include "core/fileops/ChecksumRun.h"
#include "core/fileops/ChecksumVerify.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using testfiles::writeFile;

using fixture::FakeUserInterface;
using fixture::FixedClock;
using fixture::TempTree;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Width of the timestamp each log line begins with; logText strips it so tests compare only the
// message.
constexpr std::size_t StampLength = 24;  // "yyyy-mm-dd hh:nn:ss.zzz "

class ChecksumTest : public ::testing::Test {
protected:
    TempTree tree;
    PosixFileSystem fs;
    SessionState state;
    FakeUserInterface ui;
    FixedClock clock;
    ActivityLog log{clock};
    // Declared after state, ui, log and clock because it is built from them and members are
    // initialised in declaration order.
    BatchEnvironment env{state, ui, log, clock};
    ItemList items;

    // A selected line of the item list for `relative` (made as a file with `content`, unless
    // it is there already).
    void entry(const std::string& relative, const std::string& content, bool selected = true) {
        const std::string full = tree.path(relative);
        struct stat st {};
        // lstat, not stat, so an existing folder, FIFO, socket or symlink is left alone; a file is
        // written only where nothing is there yet.
        if (::lstat(full.c_str(), &st) != 0)
            writeFile(full, content);
        ItemFields fields;
        // Folders get "." as the attribute text and everything else gets ":".
        fields.attr = S_ISDIR(st.st_mode) ? "." : ":";
        fields.path = std::string(directoryPart(full));
        fields.file = std::string(lastComponent(full));
        // The size comes from content, not from the file on disk.
        fields.size = std::to_string(content.size());
        fields.date = "2026-01-02 03:04";
        // Formatted in the session's current layout; add returns the new line's index for
        // setSelected.
        const std::size_t line = items.add(formatItemEntry(fields, state.sortOutput));
        items.setSelected(line, selected);
    }

    std::string logText(std::size_t index) const {
        return log.lines().at(index).substr(StampLength);
    }
};

// Each kind runs on the same two selected lines: the nine digits and an empty file. The status
// afterwards reflects only the last run, SHA256, and each run logs one "<kind> N items" line. With
// the stopwatch on, the fourth run's timing summary is the log line at index 3.
TEST_F(ChecksumTest, TheThreeAlgorithmsOnKnownContent) {
    entry("a digits", "123456789");
    entry("b empty", "");
    struct Case {
        DigestKind kind;
        std::string digits, empty;
    };
    for (const Case& c : {
             Case{DigestKind::Crc32, "CBF43926", "00000000"},
             Case{DigestKind::Md5, "25F9E794323B453885F5181F1B624D0B",
                  "D41D8CD98F00B204E9800998ECF8427E"},
             Case{DigestKind::Sha256,
                  "15E2B0D3C33891EBB0F1EF609EC419420C20E320CE94C65FBC8C3312448EB225",
                  "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
         }) {
        const ChecksumOutcome outcome = checksumCommand(env, fs, c.kind, items, state.sortOutput);
        ASSERT_EQ(outcome.pairs.size(), 2U);
        EXPECT_EQ(outcome.pairs[0].checksum, c.digits);
        EXPECT_EQ(outcome.pairs[0].path, tree.path("a digits"));
        EXPECT_EQ(outcome.pairs[1].checksum, c.empty);
    }
    EXPECT_THAT(ui.status(), StartsWith("SHA256 calculated for 2 files, Time="));
    EXPECT_EQ(logText(0), "CRC32 2 items");
    EXPECT_EQ(logText(1), "MD5 2 items");
    log.setLogStopwatch(true);
    checksumCommand(env, fs, DigestKind::Crc32, items, state.sortOutput);
    EXPECT_THAT(logText(3), StartsWith("CRC32 calculated for 2 files, Time="));
}

// With no lines at all, the command shows "No items selected" yet still sets a status for 0 files.
// With a line present but unselected, no second message appears, and the run logs 0 items at index
// 1, after the first run's line.
TEST_F(ChecksumTest, EmptyListAndNoSelection) {
    ChecksumOutcome outcome = checksumCommand(env, fs, DigestKind::Md5, items, state.sortOutput);
    EXPECT_THAT(outcome.pairs, IsEmpty());
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].text, "No items selected");
    EXPECT_THAT(ui.status(), StartsWith("MD5 calculated for 0 files, Time="));

    entry("x", "x", false);
    outcome = checksumCommand(env, fs, DigestKind::Md5, items, state.sortOutput);
    EXPECT_THAT(outcome.pairs, IsEmpty());
    EXPECT_EQ(ui.messages.size(), 1U);  // lines present, none selected: no message
    EXPECT_EQ(logText(1), "MD5 0 items");
}

// Nothing that is not a regular file is read, and nothing waits on a FIFO: each gets the
// failure text and still counts.
TEST_F(ChecksumTest, WhatCannotBeReadGetsTheFailureText) {
    tree.dir("folder");
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0600), 0);
    // The link points at a name that does not exist, so it dangles.
    ASSERT_EQ(::symlink("target", tree.path("link").c_str()), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = tree.path("socket");
    // The socket is used only if its path fits with room for the terminating zero that address{}
    // already provides.
    if (socketPath.size() < sizeof(address.sun_path)) {
        socketPath.copy(address.sun_path, socketPath.size());
        ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        entry("socket", "");
    }
    for (const char* name : {"folder", "fifo", "link"})
        entry(name, "");
    // Listed first and then deleted, so the command meets a line whose file is gone.
    entry("vanished", "");
    ::unlink(tree.path("vanished").c_str());
    entry("ok", "");
    const ChecksumOutcome outcome =
        checksumCommand(env, fs, DigestKind::Crc32, items, state.sortOutput);
    ::close(sock);
    // Every line yields a pair, failures included, so the count matches the list size.
    ASSERT_EQ(outcome.pairs.size(), items.size());
    for (const ChecksumPair& pair : outcome.pairs) {
        const bool ok = pair.path == tree.path("ok");
        EXPECT_EQ(pair.checksum, ok ? "00000000" : " CRC32 failed ") << pair.path;
        EXPECT_EQ(pair.error.empty(), ok) << pair.path;
    }
    // unreadable counts every line except "ok", whose empty file digests to zeros.
    EXPECT_EQ(outcome.unreadable, static_cast<std::int64_t>(items.size()) - 1);
    EXPECT_THAT(ui.status(), StartsWith("CRC32 calculated for " + std::to_string(items.size()) +
                                        " files, Time="));
}

// Stop pressed while a large file is read ends the run there: the file cut short is left out,
// the lines after it are passed over and the list keeps what was computed before.
TEST_F(ChecksumTest, StopBetweenBlocksOfALargeFile) {
    entry("a small", "a");
    // Five MiB, large enough that the command reads it in more than one block and handles UI
    // events between them.
    entry("b large", std::string(5 * 1024 * 1024, 'L'));
    entry("c after", "c");
    // onEvents receives the number of the current event run; setting cancelStopEsc there acts like
    // pressing Stop.
    ui.onEvents = [this](int eventRun) {
        if (eventRun == 3)  // once the large file's first block is read
            state.cancelStopEsc = true;
    };
    const ChecksumOutcome outcome =
        checksumCommand(env, fs, DigestKind::Md5, items, state.sortOutput);
    // Only the small file's pair remains; the large file cut short and "c after" are absent.
    ASSERT_EQ(outcome.pairs.size(), 1U);
    EXPECT_EQ(outcome.pairs[0].path, tree.path("a small"));
    EXPECT_TRUE(outcome.stopped);
    EXPECT_THAT(ui.status(), StartsWith("MD5 calculated for 1 files, Time="));
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].text, "MD5 stopped at user request");
}

// Saved lines read checksum, "=", path and CRLF. A path containing a backslash, newline or
// carriage return is escaped as \\, \n and \r, and the line gets a leading backslash. A failure
// text is written as is.
TEST(ChecksumListTest, SavedLinesAndTheEscapedForm) {
    EXPECT_EQ(checksumListLine({"D41D8CD98F00B204E9800998ECF8427E", "/x/empty.dat", ""}),
              "D41D8CD98F00B204E9800998ECF8427E=/x/empty.dat\r\n");
    // "=" needs nothing: a checksum holds none, so the first one ends it.
    EXPECT_EQ(checksumListLine({"00000000", "/x/a=b==", ""}), "00000000=/x/a=b==\r\n");
    EXPECT_EQ(checksumListLine({"00000000", "/x/a\\b\nc\rd", ""}),
              "\\00000000=/x/a\\\\b\\nc\\rd\r\n");
    EXPECT_EQ(checksumListLine({" CRC32 failed ", "/x/dir", ""}), " CRC32 failed =/x/dir\r\n");
}

// Rows cover the program's own "=" form, md5sum and sha256sum text and binary forms, their escaped
// variants and BSD tags. In untagged rows the kind follows the digest length (8, 32 or 64 hex
// digits), while in tagged rows the tag names it. Lower-case hex is accepted, the path keeps
// leading and trailing blanks, and a BSD-tag path runs up to the last ") = ".
TEST(ChecksumListTest, ReadsEveryKnownForm) {
    const std::string md5 = "d41d8cd98f00b204e9800998ecf8427e";
    const std::string sha(64, 'a');
    struct Row {
        const char* what;
        std::string line;
        DigestKind kind;
        std::string path;
    };
    const std::vector<Row> rows{
        {"own form", "CBF43926=/x/a=b\r\n", DigestKind::Crc32, "/x/a=b"},
        {"own form escaped", "\\CBF43926=/x/a\\\\b\\nc\\rd\r\n", DigestKind::Crc32,
         "/x/a\\b\nc\rd"},
        {"md5sum text", md5 + "  -name with  blanks \n", DigestKind::Md5, "-name with  blanks "},
        {"md5sum binary", md5 + " *bin\n", DigestKind::Md5, "bin"},
        {"md5sum escaped", "\\" + md5 + "  a\\nb\\\\c\n", DigestKind::Md5, "a\nb\\c"},
        {"sha256sum", sha + "  s\n", DigestKind::Sha256, "s"},
        {"BSD tag", "MD5 (x) = y) = " + md5 + "\n", DigestKind::Md5, "x) = y"},
        {"BSD tag SHA256", "SHA256 (s) = " + sha + "\n", DigestKind::Sha256, "s"},
        {"BSD tag CRC32", "CRC32 (c) = CBF43926\n", DigestKind::Crc32, "c"},
        {"BSD tag escaped", "\\MD5 (a\\nb) = " + md5 + "\n", DigestKind::Md5, "a\nb"},
    };
    for (const Row& row : rows) {
        const ReadChecksumList list = readChecksumList(row.line);
        ASSERT_EQ(list.entries.size(), 1U) << row.what;
        EXPECT_EQ(list.badLines, 0U) << row.what;
        EXPECT_EQ(list.entries[0].kind, row.kind) << row.what;
        EXPECT_EQ(list.entries[0].path, row.path) << row.what;
    }
    // Six lines, five counted bad: the failure text, a too-short checksum, an MD5 tag with an
    // 8-digit digest, the unknown escape \q and a single blank before the name. The empty line is
    // not counted.
    const ReadChecksumList bad = readChecksumList(
        " CRC32 failed =/x/dir\r\n\r\nABC=x\nMD5 (x) = CBF43926\n\\CBF43926=a\\qb\n" + md5 +
        " x\n");
    EXPECT_THAT(bad.entries, IsEmpty());
    EXPECT_EQ(bad.badLines, 5U);
}

// Each file holds its own name, which includes "=", line breaks, a backslash, a leading dash,
// quotes or bytes outside ASCII. The files are digested with computeChecksums on plain paths,
// saved, and verified back as Ok in the same order.
TEST_F(ChecksumTest, SavedListOfHostileNamesVerifiesAsOk) {
    const std::vector<std::string> names{"a=b",   "line\nbreak",   "cr\rx",      "back\\slash",
                                         "-lead", "q\"uote | bar", "bad\xff\xfe"};
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        writeFile(tree.path(name), name);
        paths.push_back(tree.path(name));
    }
    const ChecksumOutcome outcome = computeChecksums(env, fs, DigestKind::Sha256, paths);
    std::string error;
    ASSERT_TRUE(
        saveChecksumList(fs, tree.path("sums.txt"), outcome.pairs, WriteMode::Create, error))
        << error;
    // A list that is there already is not written over in Create mode.
    EXPECT_FALSE(saveChecksumList(fs, tree.path("sums.txt"), {}, WriteMode::Create, error));

    const auto verified = verifyChecksumList(env, fs, tree.path("sums.txt"), error);
    ASSERT_TRUE(verified);
    ASSERT_EQ(verified->results.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(verified->results[i].path, paths[i]);
        EXPECT_EQ(verified->results[i].status, CheckStatus::Ok) << names[i];
    }
    EXPECT_TRUE(verified->allWell());
}

// The list mixes relative and absolute names with one line that is not understood. The totals come
// out as five files checked: two OK (good by relative and by absolute name), and one each FAILED,
// MISSING and READ ERROR. The same text goes to both status and log.
TEST_F(ChecksumTest, VerifyTellsEachFileAndTheTotals) {
    writeFile(tree.path("good"), "abc");
    writeFile(tree.path("changed"), "abd");
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0600), 0);
    const std::string abcMd5 = "900150983cd24fb0d6963f7d28e17f72";
    // Relative names are found beside the list, absolute ones where they are.
    writeFile(tree.path("list.md5"), abcMd5 + "  good\n" + abcMd5 + "  changed\n" + abcMd5 +
                                         "  gone\n" + abcMd5 + "  fifo\n" + abcMd5 + "  " +
                                         tree.path("good") + "\nnot a checksum line\n");
    std::string error;
    const auto outcome = verifyChecksumList(env, fs, tree.path("list.md5"), error);
    ASSERT_TRUE(outcome);
    std::vector<std::string> lines;
    for (const CheckResult& result : outcome->results)
        lines.push_back(checkResultLine(result));
    EXPECT_THAT(lines,
                ElementsAre("good: OK", "changed: FAILED", "gone: MISSING",
                            "fifo: READ ERROR (Not a regular file)", tree.path("good") + ": OK"));
    EXPECT_FALSE(outcome->allWell());
    const std::string totals =
        "Checked 5 files: 2 OK, 1 FAILED, 1 MISSING, 1 READ ERROR, 1 lines not understood";
    EXPECT_EQ(verifyTotalsText(*outcome), totals);
    EXPECT_EQ(ui.status(), totals);
    EXPECT_EQ(logText(0), totals);

    // A list that cannot be read gives an empty result and names the path in error.
    EXPECT_FALSE(verifyChecksumList(env, fs, tree.path("no list"), error));
    EXPECT_EQ(error, "Cannot read: " + tree.path("no list"));
}

}  // namespace
}  // namespace kestrix
