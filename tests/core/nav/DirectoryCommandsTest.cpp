// The tree's folder commands on real folders: the numbered series, a name that is there already,
// numbers that are not whole, rename that never replaces, delete to the trash or not at all, and
// where the working directory is left.
#include "core/nav/DirectoryCommands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FileBytes.h"
#include "NavFixture.h"
#include "SmallDisk.h"

namespace kestrix {
namespace {

using fixture::NavFixture;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string workingDirectory() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) + "/" : "";
}

// A tree over the temporary folder with "data/sub" in it; the confirmations on.
class DirectoryCommandsTest : public ::testing::Test, public NavFixture {
protected:
    // The home trash, on the file system of the test's folders. GIO reads XDG_DATA_HOME once
    // per process: one home serves every test of the process.
    static const fixture::TempTree& trashHome() {
        static const fixture::TempTree home;
        ::setenv("XDG_DATA_HOME", home.root().c_str(), 1);
        return home;
    }

    DirectoryCommandsTest() { tree.dir("data/sub"); }
    ~DirectoryCommandsTest() override { EXPECT_EQ(::chdir("/"), 0); }

    // Selects the folder `relative` and forgets what the log and the user were told so far.
    void selectFolder(const std::string& relative) {
        ASSERT_TRUE(directoryTree.changeTreeDirectory(tree.path(relative)));
        logMark = log.lines().size();
        ui.messages.clear();
        ui.questions.clear();
        changes = 0;
    }
    DirectoryCommandContext context() {
        return {state, log, fs, ui, confirm, directoryTree, [this] { ++changes; }};
    }
    // Create directory with the dialog answered by `chosen` (nothing: Cancel).
    void create(const std::optional<NewDirectories>& chosen) {
        shownCurrent.clear();
        createDirectoryCommand(context(), [&](const std::string& current) {
            shownCurrent = current;
            return chosen;
        });
    }
    // Rename directory with the input box answered by `answer` (nothing: Cancel).
    void rename(const std::optional<std::string>& answer) {
        renameDirectoryCommand(context(), [&](const std::string& caption, const std::string& prompt,
                                              const std::string& text) {
            inputBox = {caption, prompt, text};
            return answer;
        });
    }
    // The log lines since the folder was selected, without their time stamps, the temporary
    // folder written as "%".
    std::vector<std::string> logged() const {
        std::vector<std::string> out;
        for (std::size_t i = logMark; i < log.lines().size(); ++i)
            out.push_back(rooted(log.lines()[i].substr(24)));
        return out;
    }
    // The messages shown, each as its first line (the system's reason follows on the next).
    std::vector<std::string> told() const {
        std::vector<std::string> out;
        for (const auto& message : ui.messages)
            out.push_back(rooted(message.text.substr(0, message.text.find('\n'))));
        return out;
    }
    std::vector<std::string> asked() const {
        std::vector<std::string> out;
        for (const auto& question : ui.questions)
            out.push_back(rooted(question.text));
        return out;
    }
    std::string rooted(std::string text) const {
        for (std::size_t at; (at = text.find(tree.root())) != std::string::npos;)
            text.replace(at, tree.root().size(), "%");
        return text;
    }

    ConfirmOptions confirm;
    std::size_t logMark = 0;
    int changes = 0;
    std::string shownCurrent;
    std::vector<std::string> inputBox;
};

NewDirectories series(const std::string& directory, const std::string& prefix,
                      const std::string& count, const std::string& start, const std::string& step,
                      const std::string& zeroFill, const std::string& suffix) {
    return {directory, true, {prefix, count, start, step, zeroFill, suffix}};
}

struct SeriesCase {
    const char* name;
    NewDirectories chosen;
    std::vector<std::string> created;  // below the selected folder
    std::string workingDirectory;      // below the selected folder
};

TEST_F(DirectoryCommandsTest, CreatesTheFolderAndTheNumberedSeriesInIt) {
    const std::vector<SeriesCase> cases = {
        {"three with zero fill 2", series("", "", "3", "1", "1", "2", ""), {"01", "02", "03"}, ""},
        {"prefix, step and suffix",
         series("", "CD", "3", "8", "2", "2", "_x"),
         {"CD08_x", "CD10_x", "CD12_x"},
         ""},
        {"inside a new folder, its leading separator dropped",
         series("/new/sub", "CD", "2", "8", "2", "2", "_x"),
         {"new/sub/", "new/sub/CD08_x", "new/sub/CD10_x"},
         "new/sub/"},
        {"a longer number keeps its digits",
         series("", "n", "1", "123", "1", "2", ""),
         {"n123"},
         ""},
        {"below zero, the sign before the zeros",
         series("", "", "3", "-1", "1", "2", ""),
         {"-01", "00", "01"},
         ""},
        {"blanks around the numbers", series("", "", " 2 ", " 1", "1 ", "1", ""), {"1", "2"}, ""},
        {"count 0 makes none", series("", "", "0", "1", "1", "1", ""), {}, ""},
        {"one folder of two levels, no series", {"a/b", false, {}}, {"a/b/"}, ""},
    };
    // A folder of its own for each case, there before the tree reads their parent.
    for (std::size_t i = 0; i < cases.size(); ++i)
        tree.dir("case" + std::to_string(i));
    int number = 0;
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string selected = "case" + std::to_string(number++) + "/";
        selectFolder(selected);
        create(c.chosen);
        EXPECT_EQ(shownCurrent, tree.path(selected));
        std::vector<std::string> expected;
        for (const std::string& name : c.created) {
            expected.push_back("Create_directory=%" + selected + name);
            EXPECT_TRUE(isDirectory(tree.path(selected + name))) << name;
        }
        EXPECT_THAT(logged(), ElementsAreArray(expected));
        EXPECT_THAT(ui.messages, IsEmpty());
        EXPECT_EQ(workingDirectory(), tree.path(selected + c.workingDirectory));
        // The tree shows what was made, and the change of folder ran.
        EXPECT_EQ(state.selectedDir, tree.path(selected));
        EXPECT_EQ(changes, 1);
        if (!c.created.empty()) {
            EXPECT_FALSE(node(selected.substr(0, selected.size() - 1))->children.empty());
        }
    }
}

TEST_F(DirectoryCommandsTest, ANameThatIsThereAlready) {
    tree.dir("data/new/CD01");
    tree.file("data/new/CD02");
    selectFolder("data");
    create(series("new", "CD", "3", "1", "1", "2", ""));
    // A folder that is there counts as made; a file in the way fails, and the series goes on.
    EXPECT_THAT(
        logged(),
        ElementsAre("Create_directory=%data/new/", "Create_directory=%data/new/CD01",
                    "Create_directory_failed=%data/new/CD02", "Create_directory=%data/new/CD03"));
    EXPECT_THAT(told(), ElementsAre("Create directory failed: %data/new/CD02"));
    EXPECT_TRUE(isDirectory(tree.path("data/new/CD03")));
}

TEST_F(DirectoryCommandsTest, ANumberThatIsNotWholeEndsTheCommandAfterTheMainFolder) {
    const std::vector<std::pair<DirectorySeries, std::string>> cases = {
        {{"", "x", "1", "1", "1", ""}, "'x' is not a valid integer value"},
        {{"", "1", "", "1", "1", ""}, "'' is not a valid integer value"},
        {{"", "1", "1", "1.5", "1", ""}, "'1.5' is not a valid integer value"},
        {{"", "1", "1", "1", "99999999999", ""}, "'99999999999' is not a valid integer value"},
    };
    for (const auto& [numbers, message] : cases) {
        SCOPED_TRACE(message);
        selectFolder("data");
        create(NewDirectories{"made", true, numbers});
        EXPECT_THAT(logged(), ElementsAre("Create_directory=%data/made/"));
        EXPECT_THAT(told(), ElementsAre(message));
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(DirectoryCommandsTest, CreateCancelledOrInAFolderThatIsGone) {
    selectFolder("data/sub");
    create(std::nullopt);
    EXPECT_THAT(logged(), IsEmpty());
    EXPECT_EQ(workingDirectory(), tree.path("data/sub/"));
    EXPECT_EQ(changes, 1);

    ASSERT_EQ(::rmdir(tree.path("data/sub").c_str()), 0);
    create(series("x", "", "1", "1", "1", "1", ""));
    EXPECT_TRUE(shownCurrent.empty());  // the dialog never showed
    // The tree, brought up to date all the same, finds the folder gone too.
    EXPECT_THAT(logged(), ElementsAre("Set_current_directory_failed=%data/sub/",
                                      "Path not found: %data/sub/"));
    EXPECT_THAT(told(), ElementsAre("Set current directory failed: %data/sub/",
                                    "Path not found: %data/sub/"));
    EXPECT_NE(ui.messages.front().text.find('\n'), std::string::npos);  // the reason follows
}

TEST_F(DirectoryCommandsTest, RenameInItsParentAsked) {
    const std::string hostile = "x | y\n-'q\"\xff";
    selectFolder("data/sub");
    rename(hostile);
    EXPECT_THAT(inputBox,
                ElementsAre("Rename: " + tree.path("data/sub/"), "New directory name:", "sub"));
    EXPECT_THAT(asked(), ElementsAre("Rename %data/sub/ into \n%data/" + hostile + " ? "));
    EXPECT_TRUE(isDirectory(tree.path("data/" + hostile)));
    EXPECT_FALSE(isDirectory(tree.path("data/sub")));
    EXPECT_THAT(logged(), Contains("Rename_directory=%data/sub/ Into=%data/" + hostile));
    // The tree stands at the new name; the working directory is the parent.
    EXPECT_EQ(state.selectedDir, tree.path("data/" + hostile + "/"));
    EXPECT_EQ(directoryTree.selected()->text, hostile);
    EXPECT_EQ(workingDirectory(), tree.path("data/"));
}

TEST_F(DirectoryCommandsTest, RenameThatChangesNothing) {
    tree.dir("data/taken/inside");
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        std::deque<Answer> confirmation;
        std::vector<std::string> logged;
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {"same name", "sub", {}, {}, {}},
        {"input box cancelled", std::nullopt, {}, {}, {}},
        {"confirmation answered No", "other", {Answer::No}, {}, {}},
        {"onto a folder that is there",
         "taken",
         {Answer::Yes},
         {"Rename_directory_failed=%data/sub/"},
         {"Rename directory failed: %data/sub/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectFolder("data/sub");
        ui.answers = c.confirmation;
        rename(c.answer);
        EXPECT_THAT(logged(), ElementsAreArray(c.logged));
        EXPECT_THAT(told(), ElementsAreArray(c.told));
        EXPECT_TRUE(isDirectory(tree.path("data/sub")));
        EXPECT_TRUE(isDirectory(tree.path("data/taken/inside")));
        EXPECT_FALSE(isDirectory(tree.path("data/other")));
        EXPECT_EQ(state.selectedDir, tree.path("data/sub/"));
    }
}

TEST_F(DirectoryCommandsTest, RenameWithoutConfirmationAsksNothing) {
    confirm.renameDirectory = false;
    selectFolder("data/sub");
    rename("renamed");
    EXPECT_THAT(ui.questions, IsEmpty());
    EXPECT_TRUE(isDirectory(tree.path("data/renamed")));
}

TEST_F(DirectoryCommandsTest, DeleteSendsTheFolderToTheTrash) {
    const fixture::TempTree& home = trashHome();
    tree.file("data/sub/kept");
    selectFolder("data/sub");
    ui.answers = {Answer::No};
    EXPECT_FALSE(deleteDirectoryCommand(context()));
    EXPECT_THAT(asked(), ElementsAre("Delete %data/sub/ ? "));
    EXPECT_TRUE(isDirectory(tree.path("data/sub")));
    EXPECT_THAT(logged(), IsEmpty());

    ui.answers = {Answer::Yes};
    EXPECT_TRUE(deleteDirectoryCommand(context()));
    EXPECT_FALSE(isDirectory(tree.path("data/sub")));
    EXPECT_TRUE(isDirectory(home.path("Trash/files/sub")));
    EXPECT_EQ(testfiles::readFile(home.path("Trash/files/sub/kept")), "");
    EXPECT_THAT(logged(), Contains("Delete_directory=%data/sub/"));
    // The tree stands at the parent, read again without the folder, and the change of folder ran.
    EXPECT_EQ(state.selectedDir, tree.path("data/"));
    EXPECT_THAT(childTexts(*directoryTree.selected()), IsEmpty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(workingDirectory(), tree.path("data/"));
}

TEST_F(DirectoryCommandsTest, WithoutATrashTheFolderStaysAndTheUserIsToldWhy) {
    fixture::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    trashHome();
    fs.volumes.push_back(disk.root());
    ASSERT_EQ(::mkdir(disk.path("folder").c_str(), 0777), 0);
    disk.write("folder/file", "x");
    ASSERT_TRUE(directoryTree.changeTreeDirectory(disk.path("folder")));
    confirm.deleteDirectory = false;
    EXPECT_FALSE(deleteDirectoryCommand(context()));
    EXPECT_EQ(disk.read("folder/file"), "x");
    ASSERT_EQ(ui.messages.size(), 1U);
    const std::string& message = ui.messages.front().text;
    EXPECT_EQ(message.substr(0, message.find('\n')),
              "Delete directory failed: " + disk.path("folder/"));
    EXPECT_NE(message.find('\n'), std::string::npos);  // the reason follows
    EXPECT_THAT(log.lines().back(),
                ::testing::EndsWith("Delete_directory_failed=" + disk.path("folder/")));
    EXPECT_EQ(::chdir("/"), 0);  // before the disk goes
}

}  // namespace
}  // namespace kestrix
