// Attrib and Empty on the selected lines: the bits and times written, the failure question and
// its Skipped count, the lines left as they were, the summaries and the tree refreshed.

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FileOpsFixture.h"
#include "core/fileops/InPlaceRuns.h"

namespace kestrix {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// `dialog` returns the current `choices` each time, and `attrib` runs the selected lines with it.
class InPlaceRunsTest : public fixture::FileOpsTest {
protected:
    AttribChoices choices;
    std::optional<AttribChoices> dialog() const { return choices; }
    InPlaceResult attrib() {
        return attribSelectedItems(env, [this] { return dialog(); });
    }
};

TEST_F(InPlaceRunsTest, ReadOnlyOffMakesAFileWritableAndLeavesItsLine) {
    const std::string f = file("f");
    ::chmod(f.c_str(), 0444);
    const std::string before(items.line(0));
    choices.readOnly = BitChoice::Clear;
    log.setLogAll(true);
    const InPlaceResult result = attrib();
    EXPECT_EQ(result.counts.done, 1);
    struct stat st {};
    ::stat(f.c_str(), &st);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(items.line(0), before);
    EXPECT_THAT(logTexts(), Contains("Attribute_update=" + f));
    EXPECT_THAT(ui.status(), StartsWith("Attrib=1 Skipped=0 Total=1 Time="));
    // A single attrib run refreshes the tree once.
    EXPECT_EQ(treeRefreshes, 1);
}

TEST_F(InPlaceRunsTest, NothingToChangeStillCountsEveryEntryAndTheTimeGoesToEvenSeconds) {
    const std::string a = file("a");
    const std::string b = file("b");
    choices.setModified = true;
    // The time given has 7 seconds and 800 ms. It is written with 6 seconds, the even second
    // below, and the minute stays 6. Both selected entries count as done.
    choices.when = {2021, 3, 4, 5, 6, 7, 800, true};
    attrib();
    EXPECT_THAT(ui.status(), StartsWith("Attrib=2 Skipped=0 Total=2 Time="));
    struct stat st {};
    ::stat(a.c_str(), &st);
    const LocalDateTime written = toLocal({st.st_mtim.tv_sec, 0});
    EXPECT_EQ(written.second, 6);
    EXPECT_EQ(written.minute, 6);
}

TEST_F(InPlaceRunsTest, TheCreationTimeFailsWithItsReasonAndYesCountsASkip) {
    const std::string a = file("a");
    const std::string b = file("b");
    choices.setCreated = true;
    env.confirm.attribFiles = true;
    // The four answers are: Yes to the confirm for a, Yes to a's failure (go on, one skip), Yes to
    // the confirm for b, and Cancel on b's failure. Only the failure answered Yes counts as
    // Skipped, so the status shows Attrib=0 Skipped=1 Total=2.
    ui.answers = {Answer::Yes, Answer::Yes, Answer::Yes, Answer::Cancel};
    const InPlaceResult result = attrib();
    EXPECT_THAT(
        questions(),
        ElementsAre("Set attributes for " + a + " ? ", StartsWith("Attrib failed for " + a),
                    "Set attributes for " + b + " ? ", StartsWith("Attrib failed for " + b)));
    EXPECT_THAT(questions()[1], HasSubstr("Linux cannot set the creation time of a file"));
    EXPECT_THAT(logTexts(), Contains("Attribute_Failed=" + a));
    EXPECT_EQ(result.skipped, 1);
    EXPECT_THAT(messages(), ElementsAre("Attrib stopped at user request"));
    EXPECT_THAT(ui.status(), StartsWith("Attrib=0 Skipped=1 Total=2 Time="));
}

TEST_F(InPlaceRunsTest, ACancelledDialogAndAnEmptyList) {
    // With an empty list, a cancelled dialog gives the "No items in list" message and still
    // refreshes the tree once. With one line, it gives a zero summary and logs "Attrib 0 items".
    attribSelectedItems(env, [] { return std::nullopt; });
    EXPECT_THAT(messages(), ElementsAre("No items in list for Attrib"));
    EXPECT_EQ(treeRefreshes, 1);
    file("a");
    attribSelectedItems(env, [] { return std::nullopt; });
    EXPECT_THAT(ui.status(), StartsWith("Attrib=0 Skipped=0 Total=0 Time="));
    EXPECT_EQ(logTexts().back(), "Attrib 0 items");
}

TEST_F(InPlaceRunsTest, EmptyCutsFilesAndFailsOnAFolder) {
    tree.dir("d");
    line(tree.path("d"));
    const std::string f = file("f", "content");
    const std::string before(items.line(1));
    ui.answers = {Answer::Yes};
    const InPlaceResult result = emptySelectedItems(env);
    EXPECT_EQ(testfiles::readFile(f), "");
    EXPECT_EQ(items.line(1), before);  // the size field stays
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_THAT(questions()[0], StartsWith("Empty failed for " + tree.path("d")));
    EXPECT_THAT(logTexts(), ElementsAre("Empty_Failed=" + tree.path("d"), "Empty 1 items"));
    EXPECT_EQ(result.skipped, 1);
    EXPECT_THAT(ui.status(), StartsWith("Emptied=1 Skipped=1 Total=2 Time="));
}

TEST_F(InPlaceRunsTest, EmptyAsksPerFileAndTellsAnEmptySelection) {
    const std::string f = file("f", "content");
    env.confirm.emptyFiles = true;
    // No to the per-file question leaves the content. A later run with nothing selected only shows
    // a message.
    ui.answers = {Answer::No};
    emptySelectedItems(env);
    EXPECT_THAT(questions(), ElementsAre("Empty file " + f + " ? "));
    EXPECT_EQ(testfiles::readFile(f), "content");
    items.selectAll(false);
    emptySelectedItems(env);
    EXPECT_EQ(messages().back(), "No items selected to Empty");
}

}  // namespace
}  // namespace kestrix
