// The rename runs (the batch command and the rename bar) on a real folder, answered by the
// scripted user: what is asked, what is renamed on disk, how the lines and the log change.

#include "core/rename/RenameRun.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "FakeUserInterface.h"
#include "FileBytes.h"
#include "RenameFixture.h"
#include "TempTree.h"
#include "core/base/Text.h"
#include "core/scan/ScanError.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using testfiles::readFile;

using fixture::FakeUserInterface;
using fixture::FixedClock;
using fixture::ScriptedRandom;
using fixture::TempTree;
using fixture::writeFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// logMessages() cuts this many leading bytes, the time stamp, from each log line.
constexpr std::size_t StampLength = 24;  // "yyyy-mm-dd hh:nn:ss.zzz "

// The real file system, where an entry can appear at a rename's target a moment before the
// rename is made, as another program could put one there.
class RacingFileSystem : public PosixFileSystem {
public:
    std::string intruderContent;  // when not empty, written at the next target, once

    // The intruder is written just before the base rename, so the no-replace rename finds its
    // target taken and fails, and the run must pick another name instead of overwriting.
    bool renameNoReplace(const std::string& from, const std::string& to,
                         std::string& error) override {
        if (!intruderContent.empty()) {
            writeFile(to, intruderContent);
            // Cleared so only the first target of a run is raced; the retry under a suffixed name
            // goes through.
            intruderContent.clear();
        }
        return PosixFileSystem::renameNoReplace(from, to, error);
    }
};

// lstat does not follow symbolic links, so a dangling link counts as an entry like any file or
// folder.
bool isEntry(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

class RenameRunTest : public ::testing::Test {
protected:
    TempTree tree;
    RacingFileSystem fs;
    SessionState state;
    FakeUserInterface ui;
    FixedClock clock;
    // log takes clock, declared just above; members are constructed in declaration order, so
    // moving clock below log would hand it an object not yet built.
    ActivityLog log{clock};
    ScriptedRandom random;
    ItemList items;
    // env binds the members above and must stay declared after them; its confirmation settings ask
    // by default, which some tests turn off through env.confirm.
    RenameEnvironment env{{state, ui, log, clock}, fs, items, Layout::SortPath,
                          {fs, clock, random},     {}};

    // The line numbers the tests pass around assume lines stay in the order entry() added them.
    void SetUp() override { items.setSorted(false); }

    // Creates the file (its content is its name) or the folder and adds its selected line.
    std::size_t entry(const std::string& relative, bool directory = false) {
        if (directory) {
            tree.dir(relative);
        } else {
            tree.file(relative);
            // Writing the relative path as content lets later checks tell which original file
            // ended up under a new name; the size field below is that length.
            writeFile(tree.path(relative), relative);
        }
        ItemFields fields;
        fields.attr = directory ? "." : ":";
        const std::string full = tree.path(relative);
        fields.path = std::string(directoryPart(full));
        fields.file = std::string(lastComponent(full));
        fields.size = directory ? "0" : std::to_string(relative.size());
        fields.date = "2026-01-02 03:04";
        // The returned index is what renameFromItemList, lineName and setSelected take.
        const std::size_t line = items.add(formatItemEntry(fields, env.layout));
        items.setSelected(line, true);
        return line;
    }

    std::string lineName(std::size_t line) const {
        // Reads the name back from the line's fields, so it reflects any rewrite the run made.
        return getItemListFields(items.line(line), env.layout).file;
    }
    std::vector<std::string> questions() const {
        std::vector<std::string> texts;
        for (const auto& q : ui.questions)
            texts.push_back(q.text);
        return texts;
    }
    std::vector<std::string> logMessages() const {
        std::vector<std::string> messages;
        for (const std::string& line : log.lines())
            messages.push_back(line.substr(StampLength));
        return messages;
    }
    static RenameRules withTemplate(const std::string& text) {
        RenameRules rules;
        rules.templateText = text;
        return rules;
    }
};

TEST_F(RenameRunTest, RenameFromItemListRebuildsTheLineFromItsFields) {
    // A name holding the field separator, whose text a replace in the line could misplace.
    const std::size_t line = entry("a | b.txt");
    const std::string before(items.line(line));
    std::string reason;
    ASSERT_TRUE(
        renameFromItemList(env, line, tree.path("a | b.txt"), tree.path("b | a.txt"), reason));
    EXPECT_EQ(readFile(tree.path("b | a.txt")), "a | b.txt");
    ItemFields fields = getItemListFields(before, env.layout);
    fields.file = "b | a.txt";
    // The new line equals the old fields with only the file field changed, so the separator inside
    // the name did not shift the other fields.
    EXPECT_EQ(items.line(line), formatItemEntry(fields, env.layout));
    EXPECT_THAT(log.lines(), IsEmpty());  // success is logged with "Log all commands" only

    log.setLogAll(true);
    // With all commands logged, a success line names both full paths.
    ASSERT_TRUE(renameFromItemList(env, line, tree.path("b | a.txt"), tree.path("c"), reason));
    EXPECT_THAT(logMessages(),
                ElementsAre("Renamed=" + tree.path("b | a.txt") + " into=" + tree.path("c")));
}

TEST_F(RenameRunTest, RenameFromItemListFailureKeepsLineAndLogsAlways) {
    const std::size_t line = entry("a.txt");
    const std::string before(items.line(line));
    std::string reason;
    // gone.txt was never created, so the rename fails and reason receives the system's text.
    EXPECT_FALSE(renameFromItemList(env, line, tree.path("gone.txt"), tree.path("b.txt"), reason));
    EXPECT_FALSE(reason.empty());
    // A failed rename leaves the line untouched and is logged even with Log all commands off.
    EXPECT_EQ(items.line(line), before);
    EXPECT_THAT(logMessages(), ElementsAre("Rename_Failed=" + tree.path("gone.txt") +
                                           " into=" + tree.path("b.txt")));
}

// Another program puts an entry at the target between the choice of the name and the rename:
// the collision rule is applied again and nothing is overwritten.
TEST_F(RenameRunTest, ATargetThatAppearsAtTheLastMomentIsNotOverwritten) {
    entry("a.txt");
    fs.intruderContent = "someone else's";
    // Template "new" aims at new.txt; the racing file system creates it first, the rename refuses
    // to replace it, and the collision suffix yields new (0).txt.
    const RenameRunResult result = batchRename(env, withTemplate("new"));
    EXPECT_EQ(result.counts.done, 1);
    EXPECT_EQ(readFile(tree.path("new.txt")), "someone else's");
    EXPECT_EQ(readFile(tree.path("new (0).txt")), "a.txt");
    EXPECT_EQ(lineName(0), "new (0).txt");
    EXPECT_FALSE(isEntry(tree.path("a.txt")));
    // The confirmation is asked once, for the name chosen first; the retry asks nothing and, as it
    // is no failure, leaves the log empty.
    EXPECT_THAT(questions(), ElementsAre("Rename " + tree.path("a.txt") + " into \r\n" +
                                         tree.path("new.txt") + " ? "));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(RenameRunTest, ConfirmationYesNoAndYesToAll) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        entry(name);
    // Answers are used in order: Yes renames a.txt, No skips b.txt, Yes to All renames c.txt and
    // d.txt without a fourth question.
    ui.answers = {Answer::Yes, Answer::No, Answer::YesToAll};
    const RenameRunResult result = batchRename(env, withTemplate("#"));

    EXPECT_EQ(questions().size(), 3u);  // none after Yes to All
    // The question for b.txt already names 2.txt, so the target is worked out before the answer is
    // known.
    EXPECT_EQ(questions()[1],
              "Rename " + tree.path("b.txt") + " into \r\n" + tree.path("2.txt") + " ? ");
    // No skipped b.txt, and the running number went on all the same.
    EXPECT_TRUE(isEntry(tree.path("1.txt")));
    EXPECT_TRUE(isEntry(tree.path("b.txt")));
    EXPECT_TRUE(isEntry(tree.path("3.txt")));
    EXPECT_TRUE(isEntry(tree.path("4.txt")));
    EXPECT_EQ(result.counts.visited, 4);
    EXPECT_EQ(result.counts.done, 3);
    EXPECT_THAT(result.renamedLines, ElementsAre(0u, 2u, 3u));
    EXPECT_THAT(lineName(1), "b.txt");
    EXPECT_THAT(lineName(3), "4.txt");
}

TEST_F(RenameRunTest, CancelInTheConfirmationStopsTheRun) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        entry(name);
    // Cancel on b.txt ends the run, so c.txt is never visited and visited stays at 2.
    ui.answers = {Answer::Yes, Answer::Cancel};
    const RenameRunResult result = batchRename(env, withTemplate("#"));

    EXPECT_TRUE(isEntry(tree.path("1.txt")));
    EXPECT_TRUE(isEntry(tree.path("b.txt")));
    EXPECT_TRUE(isEntry(tree.path("c.txt")));
    EXPECT_EQ(result.counts.visited, 2);
    EXPECT_TRUE(result.counts.stopped);
    ASSERT_EQ(ui.messages.size(), 1u);
    // A stop is reported both as a message to the user and as a log line.
    EXPECT_EQ(ui.messages[0].text, "Rename stopped at user request");
    EXPECT_THAT(logMessages(), ElementsAre("Rename stopped at user request"));
    // The shared Esc flag is clear after the stop.
    EXPECT_FALSE(state.cancelStopEsc);
}

TEST_F(RenameRunTest, StopBetweenLinesLeavesTheRestAsTheyWere) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        entry(name);
    // With confirmations off, the only thing that can stop this run is the Esc flag set from the
    // event callback.
    env.confirm.renameFiles = false;
    state.stopIntvl = 1;
    // The second event call sets the flag after x1.txt has been made, so the run stops before
    // b.txt.
    ui.onEvents = [this](int eventRun) {
        if (eventRun == 2)
            state.cancelStopEsc = true;  // Esc pressed after the first line
    };
    const RenameRunResult result = batchRename(env, withTemplate("x#"));
    EXPECT_TRUE(isEntry(tree.path("x1.txt")));
    EXPECT_TRUE(isEntry(tree.path("b.txt")));
    EXPECT_TRUE(isEntry(tree.path("c.txt")));
    EXPECT_EQ(result.counts.done, 1);
    // The status shows the done count each time events were run: 0 before any line, 1 after a.txt.
    EXPECT_THAT(ui.statuses, ElementsAre("Rename=0", "Rename=1"));
}

TEST_F(RenameRunTest, FailuresAnsweredYesToAllAskOnceAndAreAllLogged) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        entry(name);
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        ASSERT_EQ(::unlink(tree.path(name).c_str()), 0);  // gone since the scan
    env.confirm.renameFiles = false;
    // One Yes to All answers the failure question for all three lines.
    ui.answers = {Answer::YesToAll};
    const RenameRunResult result = batchRename(env, withTemplate("#"));

    // The question quotes the system's text for ENOENT, as the files were deleted after their
    // lines were added.
    EXPECT_THAT(questions(), ElementsAre("Rename failed for " + tree.path("a.txt") + "\n" +
                                         std::strerror(ENOENT) +
                                         "\r\ncontinue with next items (Yes) or Cancel?"));
    // Each failure is logged with its intended target, although only the first was asked about.
    EXPECT_THAT(logMessages(),
                ElementsAre("Rename_Failed=" + tree.path("a.txt") + " into=" + tree.path("1.txt"),
                            "Rename_Failed=" + tree.path("b.txt") + " into=" + tree.path("2.txt"),
                            "Rename_Failed=" + tree.path("c.txt") + " into=" + tree.path("3.txt")));
    EXPECT_EQ(result.counts.failed, 3);
    EXPECT_EQ(result.counts.done, 0);
}

// A name the rules leave empty is refused before anything is tried: the line fails with the
// reason, and the file keeps its name.
TEST_F(RenameRunTest, AnUnusableNewNameIsRefusedNeverTried) {
    entry("holiday.jpg");
    RenameRules rules;
    // RemoveLast with a count above the base length empties it and Delete drops .jpg, leaving no
    // name at all.
    rules.nameOperation = NameOperation::RemoveLast;
    rules.lastCount = 99;
    rules.extensionOperation = ExtensionOperation::Delete;
    ui.answers = {Answer::Yes};
    const RenameRunResult result = batchRename(env, rules);

    EXPECT_EQ(result.counts.failed, 1);
    EXPECT_TRUE(isEntry(tree.path("holiday.jpg")));
    ASSERT_EQ(questions().size(), 1u);  // no confirmation, only the failure question
    EXPECT_THAT(questions()[0], StartsWith("Rename failed for " + tree.path("holiday.jpg") + "\n"));
    EXPECT_THAT(questions()[0], HasSubstr("empty"));
    // With an empty name the logged target is the tree's root path with nothing after it.
    EXPECT_THAT(logMessages(),
                ElementsAre("Rename_Failed=" + tree.path("holiday.jpg") + " into=" + tree.root()));
}

TEST_F(RenameRunTest, TwoLinesMappedToOneNameAndEntriesInTheWay) {
    entry("a.txt");
    entry("b.txt");
    entry("c.txt");
    tree.dir("same (0) (1).txt");  // a folder is in the way as much as a file
    RenameRules rules;
    // "*.*" replaces each whole base, so all three lines aim at same.txt.
    rules.findText = "*.*";
    rules.replaceText = "same";
    env.confirm.renameFiles = false;
    const RenameRunResult result = batchRename(env, rules);

    EXPECT_EQ(result.counts.done, 3);
    EXPECT_EQ(readFile(tree.path("same.txt")), "a.txt");
    // The name the first line took counts when the second one's turn comes.
    EXPECT_EQ(readFile(tree.path("same (0).txt")), "b.txt");
    // c.txt tries same.txt, then same (0).txt, then the folder same (0) (1).txt, and ends at same
    // (0) (1) (2).txt.
    EXPECT_EQ(readFile(tree.path("same (0) (1) (2).txt")), "c.txt");
    // The line follows the suffixed name, not the one the rules gave.
    EXPECT_EQ(lineName(2), "same (0) (1) (2).txt");
}

// On a file system that tells letter case apart, a change of case alone gets no suffix: an
// entry already under the new spelling makes the rename fail rather than be replaced.
TEST_F(RenameRunTest, ACaseChangeGetsNoSuffixAndReplacesNothing) {
    entry("report.txt");
    entry("notes.txt");
    // tree.file leaves NOTES.txt empty, unlike entry() files, so its content shows whether it was
    // replaced.
    tree.file("NOTES.txt");
    RenameRules rules;
    rules.caseOperation = CaseOperation::Upper;
    env.confirm.renameFiles = false;
    // The single answer is for the failure question of notes.txt, as confirmations are off.
    ui.answers = {Answer::Yes};
    const RenameRunResult result = batchRename(env, rules);

    EXPECT_EQ(result.counts.done, 1);
    EXPECT_EQ(lineName(0), "REPORT.txt");
    EXPECT_EQ(result.counts.failed, 1);
    EXPECT_EQ(readFile(tree.path("notes.txt")), "notes.txt");
    EXPECT_EQ(readFile(tree.path("NOTES.txt")), "");
}

TEST_F(RenameRunTest, HostileNamesAreRenamedExactly) {
    const std::vector<std::string> names{"x | y.txt", "line\nbreak.txt", "-n.txt",
                                         "\"quoted\" 'too'.txt", "bad \xFF\xFE.txt"};
    for (const std::string& name : names)
        entry(name);
    env.confirm.renameFiles = false;
    // "*_#" keeps each base and adds "_" and the line's number, 1 to 5 in order; .txt stays.
    const RenameRunResult result = batchRename(env, withTemplate("*_#"));

    EXPECT_EQ(result.counts.done, 5);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Cuts the 4-byte ".txt" to rebuild the expected name from the original.
        const std::string renamed =
            names[i].substr(0, names[i].size() - 4) + "_" + std::to_string(i + 1) + ".txt";
        SCOPED_TRACE(renamed);
        EXPECT_EQ(readFile(tree.path(renamed)), names[i]);
        EXPECT_EQ(lineName(i), renamed);
        // The full path held by the line is rebuilt as well, not only its name field.
        EXPECT_EQ(getItemListFilename(items.line(i), env.layout), tree.path(renamed));
    }
}

TEST_F(RenameRunTest, ADirectoryLineIsRenamedAsAWhole) {
    const std::size_t folder = entry("photos.old", true);
    const std::size_t inside = entry("photos.old/a.jpg");
    // Only the folder is selected; its inner file's line takes no part in the run.
    items.setSelected(inside, false);
    env.confirm.renameDirectory = false;  // only files are asked about
    // For a folder the whole name photos.old is the base, so "*_##" gives photos.old_01, the
    // number padded to two digits.
    const RenameRunResult result = batchRename(env, withTemplate("*_##"));

    EXPECT_THAT(questions(), IsEmpty());
    EXPECT_TRUE(result.directoryVisited);
    EXPECT_EQ(lineName(folder), "photos.old_01");  // no extension added, the dot kept
    // The file inside moved with the folder, its content still naming its old path.
    EXPECT_EQ(readFile(tree.path("photos.old_01/a.jpg")), "photos.old/a.jpg");
    // The lines of entries inside keep their old paths.
    EXPECT_EQ(getItemListFilename(items.line(inside), env.layout), tree.path("photos.old/a.jpg"));
}

TEST_F(RenameRunTest, AnInvalidExpressionEndsTheRunBeforeAnything) {
    entry("a.txt");
    RenameRules rules;
    rules.findText = "(";
    rules.regex = true;
    // The bad pattern throws ScanError out of batchRename before any question or rename.
    EXPECT_THROW(batchRename(env, rules), ScanError);
    EXPECT_TRUE(isEntry(tree.path("a.txt")));
    EXPECT_THAT(ui.questions, IsEmpty());
}

TEST_F(RenameRunTest, UnchangedAndNoticeLinesAreLeftAlone) {
    entry("a.txt");
    // A line that is not an entry, selected like the file's line.
    items.add("Scan cancelled");
    items.setSelected(1, true);
    // Default rules change no name: both lines are visited, and nothing is asked, done or failed.
    const RenameRunResult result = batchRename(env, RenameRules{});
    EXPECT_EQ(result.counts.visited, 2);
    EXPECT_EQ(result.counts.done + result.counts.failed, 0);
    EXPECT_THAT(ui.questions, IsEmpty());
    EXPECT_EQ(items.line(1), "Scan cancelled");
}

TEST_F(RenameRunTest, SummaryOfTheBatchCommand) {
    BatchCounts counts;
    counts.visited = 3;
    counts.done = 2;
    // 1500 ms is shown as 00:00:01.500.
    counts.elapsedMs = 1500;
    reportBatchRename(env.batch, counts);
    log.setLogStopwatch(true);
    // Without the stopwatch the log gets only the count; with it, the full status with Total and
    // Time.
    reportBatchRename(env.batch, counts);
    EXPECT_EQ(ui.status(), "Rename=2 Total=3 Time=00:00:01.500");
    EXPECT_THAT(logMessages(), ElementsAre("Rename 2 items", "Rename=2 Total=3 Time=00:00:01.500"));
}

// --- The rename bar

TEST_F(RenameRunTest, BarRenameModeGivesTheTypedName) {
    const std::size_t line = entry("report.txt");
    // Rename mode takes the typed text as the new name of the single selected line.
    const RenameRunResult result = renameBarRun(env, RenameBarMode::Rename, "final.txt", 1, 1);
    EXPECT_EQ(result.counts.done, 1);
    EXPECT_EQ(readFile(tree.path("final.txt")), "report.txt");
    EXPECT_EQ(lineName(line), "final.txt");
    EXPECT_THAT(ui.statuses, ElementsAre("Renamed=0"));
}

TEST_F(RenameRunTest, BarRenameModeRefusesTwoSelectedLines) {
    entry("a.txt");
    entry("b.txt");
    // Two selected lines stop the run before any visit: an error message, then the same stop
    // warning and log line a user cancel gives.
    const RenameRunResult result = renameBarRun(env, RenameBarMode::Rename, "c.txt", 1, 1);
    EXPECT_TRUE(result.counts.stopped);
    EXPECT_EQ(result.counts.visited, 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.messages[0].text, "Select one single item to rename.");
    EXPECT_EQ(ui.messages[1].kind, MessageKind::Warning);
    EXPECT_EQ(ui.messages[1].text, "Rename stopped at user request");
    EXPECT_THAT(logMessages(), ElementsAre("Rename stopped at user request"));
    EXPECT_TRUE(isEntry(tree.path("a.txt")));
    EXPECT_TRUE(isEntry(tree.path("b.txt")));
    EXPECT_FALSE(isEntry(tree.path("c.txt")));
}

TEST_F(RenameRunTest, BarTemplateNumbersEveryLineAndCancelSkipsOnlyItsLine) {
    for (const char* name : {"a.jpg", "b.png", "c.txt"})
        entry(name);
    // Cancel in template mode skips b.png only; c.txt still gets 003, since b.png used number 2.
    ui.answers = {Answer::Yes, Answer::Cancel, Answer::Yes};
    const RenameRunResult result = renameBarRun(env, RenameBarMode::Template, "###", 1, 1);
    EXPECT_EQ(result.counts.done, 2);
    EXPECT_FALSE(result.counts.stopped);
    EXPECT_EQ(readFile(tree.path("001.jpg")), "a.jpg");
    EXPECT_TRUE(isEntry(tree.path("b.png")));
    EXPECT_EQ(readFile(tree.path("003.txt")), "c.txt");
    EXPECT_THAT(ui.messages, IsEmpty());
}

TEST_F(RenameRunTest, BarRefusesNamesItCannotGive) {
    // Rename mode: the typed text is a name, never a path.
    entry("a.txt");
    ui.answers = {Answer::Yes};
    // The slash makes the typed name unusable, so the only question is the failure one, whose text
    // has a colon after "for", unlike the batch command's.
    renameBarRun(env, RenameBarMode::Rename, "sub/b.txt", 1, 1);
    EXPECT_TRUE(isEntry(tree.path("a.txt")));
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_THAT(questions()[0], StartsWith("Rename failed for: " + tree.path("a.txt") + "\n"));
    EXPECT_THAT(questions()[0], HasSubstr("\"/\""));

    // Template mode: an empty template leaves no name; Yes to All asks once for all lines.
    entry("b.txt");
    ui.questions.clear();
    // Earlier questions and log lines are cleared so the counts below cover this run only.
    log.clear("");
    ui.answers = {Answer::YesToAll};
    const RenameRunResult result = renameBarRun(env, RenameBarMode::Template, "", 1, 1);
    EXPECT_EQ(result.counts.failed, 2);
    EXPECT_EQ(questions().size(), 1u);
    EXPECT_EQ(log.lines().size(), 3u);  // the notice and two "Rename_Failed=" lines
    EXPECT_TRUE(isEntry(tree.path("a.txt")));
    EXPECT_TRUE(isEntry(tree.path("b.txt")));
}

TEST_F(RenameRunTest, SummaryOfTheRenameBar) {
    BatchCounts counts;
    counts.done = 1;
    counts.elapsedMs = 20;
    reportRenameBar(env.batch, counts);
    log.setLogStopwatch(true);
    // The four log lines come from the two calls together; 20 ms is shown as 00:00:00.020.
    reportRenameBar(env.batch, counts);
    EXPECT_EQ(ui.status(), "Rename=1 Time=00:00:00.020");
    EXPECT_THAT(logMessages(), ElementsAre("Rename=1", "Rename 1 items", "Rename=1",
                                           "Rename=1 Time=00:00:00.020"));
}

}  // namespace
}  // namespace kestrix
