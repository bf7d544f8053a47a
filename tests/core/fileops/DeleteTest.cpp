// Delete and Purge of the selected lines: last line first, the focus afterwards, the
// confirmations by kind, the failure question with Yes to All, the trash against purge.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "FileOpsFixture.h"
#include "core/fileops/DeleteRun.h"

namespace kestrix {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class DeleteTest : public fixture::FileOpsTest {
protected:
    // The home trash, on the file system of the test's files. GIO reads XDG_DATA_HOME once per
    // process: one home serves every test of the process.
    static const fixture::TempTree& trashHome() {
        static const fixture::TempTree home;
        ::setenv("XDG_DATA_HOME", home.root().c_str(), 1);
        return home;
    }
    const fixture::TempTree& home = trashHome();

    // Ten files "f0" to "f9", one line each, none selected.
    void tenLines() {
        for (int i = 0; i < 10; ++i) {
            const std::string name = "f" + std::to_string(i);
            testfiles::writeFile(tree.path(name), "x");
            line(tree.path(name), false);
        }
    }
    void select(std::initializer_list<std::size_t> lines) {
        for (std::size_t i : lines)
            items.setSelected(i, true);
    }
};

TEST_F(DeleteTest, TheFocusGoesToTheLineAfterTheDeletedOnesOrTheLastLine) {
    tenLines();
    select({2, 3, 4});
    items.setFocused(2);
    auto result = deleteSelectedItems(env, DeleteMode::Purge);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->focus, 2);
    EXPECT_THAT(items.line(2), HasSubstr("| f5 |"));
    EXPECT_TRUE(items.isSelected(2));

    items.selectAll(false);
    select({4, 5, 6});  // the three bottom lines of the seven left
    items.setFocused(5);
    result = deleteSelectedItems(env, DeleteMode::Purge);
    EXPECT_EQ(result->focus, 3);
    EXPECT_EQ(items.size(), 4u);
    EXPECT_FALSE(exists(tree.path("f9")));
}

TEST_F(DeleteTest, ConfirmationsByKindNoSkipsYesToAllAndCancel) {
    tree.dir("d");
    line(tree.path("d"));
    file("a");
    file("b");
    file("c");
    env.confirm.deleteFile = true;
    env.confirm.deleteDirectory = false;
    // Last line first: c, b, a, then the folder d, which is not asked about and goes by the
    // answer kept from the files.
    ui.answers = {Answer::No, Answer::YesToAll};
    deleteSelectedItems(env, DeleteMode::Trash);
    EXPECT_THAT(questions(), ElementsAre("Delete " + tree.path("c") + " ? ",
                                         "Delete " + tree.path("b") + " ? "));
    EXPECT_TRUE(exists(tree.path("c")));
    EXPECT_FALSE(exists(tree.path("a")));
    EXPECT_FALSE(exists(tree.path("d")));
    EXPECT_EQ(treeRefreshes, 1);

    ui.questions.clear();
    env.confirm.purgeFile = true;
    ui.answers = {Answer::Cancel};
    deleteSelectedItems(env, DeleteMode::Purge);
    EXPECT_THAT(questions(), ElementsAre("Purge " + tree.path("c") + " ? "));
    EXPECT_THAT(messages(), ElementsAre("Delete stopped at user request"));
    EXPECT_TRUE(exists(tree.path("c")));
    EXPECT_THAT(ui.status(), StartsWith("Detele=0 Total=1 Time="));
}

TEST_F(DeleteTest, AFailureAnsweredYesToAllIsLoggedButNotAskedAgain) {
    file("a");
    file("b");
    file("c");
    ::unlink(tree.path("b").c_str());
    ::unlink(tree.path("c").c_str());
    log.setLogAll(true);
    ui.answers = {Answer::YesToAll};
    deleteSelectedItems(env, DeleteMode::Purge);
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_THAT(questions()[0], StartsWith("Delete failed for " + tree.path("c")));
    EXPECT_THAT(questions()[0], HasSubstr("\r\ncontinue with next items (Yes) or Cancel?"));
    EXPECT_THAT(logTexts(),
                ElementsAre("Delete_Failed=" + tree.path("c"), "Delete_Failed=" + tree.path("b"),
                            "Deleted=" + tree.path("a"), StartsWith("Detele=1 Total=3 Time=")));
    EXPECT_EQ(items.size(), 2u);  // the failed lines stay
    EXPECT_THAT(ui.statuses.front(), "Delete=0");
    EXPECT_THAT(ui.status(), StartsWith("Detele=1 Total=3 Time="));
}

TEST_F(DeleteTest, DeleteSendsToTheTrashAndPurgeLeavesNothingThere) {
    file("kept in trash");
    deleteSelectedItems(env, DeleteMode::Trash);
    EXPECT_EQ(testfiles::readFile(home.path("Trash/files/kept in trash")), "x");
    file("gone");
    deleteSelectedItems(env, DeleteMode::Purge);
    EXPECT_FALSE(exists(home.path("Trash/files/gone")));
    EXPECT_FALSE(exists(tree.path("gone")));
    EXPECT_TRUE(items.empty());
}

TEST_F(DeleteTest, AnEmptyListAndAnEmptySelection) {
    EXPECT_FALSE(deleteSelectedItems(env, DeleteMode::Trash));
    EXPECT_THAT(messages(), ElementsAre("Cannot delete from empty item list"));
    EXPECT_THAT(ui.statuses, IsEmpty());
    line(tree.path("a"), false);
    deleteSelectedItems(env, DeleteMode::Trash);
    EXPECT_EQ(messages().back(), "No items selected to delete");
    EXPECT_THAT(ui.status(), StartsWith("Detele=0 Total=0 Time="));
}

}  // namespace
}  // namespace kestrix
