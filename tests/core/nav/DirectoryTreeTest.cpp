/*
 * Drives DirectoryTree over a temporary folder served as the only volume. It covers descent to a
 * path by exact names, reading one level ahead on expand and forgetting it on collapse, cancelling
 * with Esc, and Expand all. It also covers the hidden and system switches, refresh after a folder
 * is removed, going up, and the root volume's path. NavFixture supplies the tree, file system,
 * state, log, user interface and observer; its shown() and messages() give what the user was told
 * and what was logged.
 */
#include "core/nav/DirectoryTree.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NavFixture.h"

namespace kestrix {
namespace {

using fixture::NavFixture;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// a/b/c, a/B2, a hidden folder, a folder whose only sub-folder is hidden, a file and a link to a.
class DirectoryTreeTest : public ::testing::Test, public NavFixture {
protected:
    // The link lnk points at a; the descent cases show the tree does not pass through it.
    DirectoryTreeTest() {
        tree.dir("a/b/c");
        tree.dir("a/B2");
        tree.dir(".hid/x");
        tree.dir("only-hidden/.h");
        tree.file("file.txt");
        EXPECT_EQ(::symlink(tree.path("a").c_str(), tree.path("lnk").c_str()), 0);
    }
};

struct DescentCase {
    const char* name;
    std::string relative;  // below the temporary folder; "/..." is a path of its own
    bool showHidden;
    bool result;
    std::string selectedDir;  // "%" stands for the temporary folder
    std::string message;      // shown and logged; "%" as above
};

// Replaces only the first "%" in text with root, since the cases use it at most once.
std::string expand(const std::string& text, const std::string& root) {
    const std::size_t at = text.find('%');
    return at == std::string::npos ? text : text.substr(0, at) + root + text.substr(at + 1);
}

TEST_F(DirectoryTreeTest, ChangeTreeDirectoryDescendsByExactNamesOrEndsAtThisPC) {
    const std::string longName(257, 'x');
    // A relative "" names the temporary folder itself, and "This PC" and "empty" are turned into
    // that name and an empty path. A leading "/" keeps the path as given. A hidden or linked step
    // ends at This PC with false, while a missing last folder returns true yet leaves selectedDir
    // alone.
    const std::vector<DescentCase> cases = {
        {"folder", "a/b", false, true, "%a/b/", ""},
        {"trailing separator", "a/b/", false, true, "%a/b/", ""},
        {"the volume itself", "", false, true, "%", ""},
        {"hidden with the switch off", ".hid/x", false, false, "This PC",
         "Directory not found: %.hid/x/"},
        {"hidden with the switch on", ".hid/x", true, true, "%.hid/x/", ""},
        {"through a link", "lnk/b", false, false, "This PC", "Directory not found: %lnk/b/"},
        {"missing folder", "a/zz", false, true, "unchanged", "Drive or Directory not found: %a/zz"},
        {"no volume node", "/", false, false, "This PC", "Drive not found: /"},
        {"This PC", "This PC", false, true, "This PC", ""},
        {"empty", "empty", false, true, "This PC", ""},
        {"longer than 256 characters", "/" + longName, false, true, "This PC",
         "Pathname exceeds 256 characters"},
    };
    for (const DescentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fixture, so no case sees nodes that another case loaded.
        NavFixture f;  // a fresh tree over this test's folder
        // The temporary folder is the only volume, which is why "/" finds no volume node.
        f.fs.volumes = {tree.root()};
        f.directoryTree.switches().showHidden = c.showHidden;
        // A sentinel that shows which cases leave selectedDir untouched.
        f.state.selectedDir = "unchanged";
        std::string dir = tree.path(c.relative);
        if (c.relative == "This PC")
            dir = "This PC";
        else if (c.relative == "empty")
            dir = "";
        else if (c.relative.front() == '/')
            dir = c.relative;
        EXPECT_EQ(f.directoryTree.changeTreeDirectory(dir), c.result);
        EXPECT_EQ(f.state.selectedDir, expand(c.selectedDir, tree.root()));
        if (c.message.empty())
            EXPECT_THAT(f.shown(), IsEmpty());
        else
            EXPECT_THAT(f.shown(), ElementsAre(expand(c.message, tree.root())));
        // Where the selection moved, the observer's address, the selected node's path and its
        // loaded flag all agree with selectedDir.
        if (c.selectedDir != "unchanged") {
            EXPECT_EQ(f.observer.address, f.state.selectedDir);
            ASSERT_NE(f.directoryTree.selected(), nullptr);
            EXPECT_EQ(f.directoryTree.getAllParents(*f.directoryTree.selected()),
                      f.state.selectedDir);
            EXPECT_TRUE(f.directoryTree.selected()->loaded);
        }
    }
}

// On a file system that ignores case the folder exists under any spelling, but the tree matches
// names exactly as they are listed.
TEST_F(DirectoryTreeTest, AFolderNamedInAnotherCaseIsNotFoundInTheTree) {
    fs.ignoresCaseBelow = tree.root();
    // Names are matched exactly as listed, so "A" fails even where the file system ignores case,
    // and the selection ends at This PC.
    EXPECT_FALSE(directoryTree.changeTreeDirectory(tree.path("A/b")));
    EXPECT_EQ(state.selectedDir, "This PC");
    EXPECT_THAT(shown(), ElementsAre("Directory not found: " + tree.path("A/b/")));
}

TEST_F(DirectoryTreeTest, ADescentLogsItsStepsWithLogAll) {
    log.setLogAll(true);
    ASSERT_TRUE(directoryTree.changeTreeDirectory(tree.path("a")));
    const std::vector<std::string> lines = messages();
    // With logAll each step is logged: reading the volumes, each child added, the node selected,
    // and a timing line for the whole change.
    EXPECT_THAT(lines, Contains("GetDrives= This PC Add_Child=" + tree.root()));
    EXPECT_THAT(lines, Contains("Change_Tree_directory=" + tree.path("a/")));
    EXPECT_THAT(lines, Contains("  SubDir=" + tree.root() + " Add_Child=a"));
    EXPECT_THAT(lines, Contains("Select Tree Directory: a"));
    EXPECT_THAT(lines, Contains("TreeView_Change_directory=" + tree.path("a/")));
    EXPECT_THAT(lines, Contains(StartsWith("ChangeTreeDirectory: " + tree.path("a/") + ", Time=")));
}

// Reading one level ahead: the selected folder has its sub-folders, an opened node has its
// children's sub-folders too, and closing a node forgets them again.
TEST_F(DirectoryTreeTest, TheTreeReadsOneLevelAheadOfOpenNodesAndForgetsItOnCollapse) {
    // getDrives loads the This PC root, whose first child is the temporary folder's volume.
    directoryTree.getDrives();
    TreeNode& volume = *directoryTree.root()->children.front();
    EXPECT_TRUE(directoryTree.root()->loaded);
    // Opening "This PC" read the volume, so its folders show their expand buttons.
    EXPECT_THAT(childTexts(volume), ElementsAre("a", "only-hidden"));
    EXPECT_FALSE(node("a")->loaded);

    // fs.listed records each folder the file system reads; clearing it before each step checks
    // that step's reads alone.
    fs.listed.clear();
    directoryTree.expand(volume);
    EXPECT_THAT(fs.listed, UnorderedElementsAre(tree.path("a/"), tree.path("only-hidden/")));
    // Children come as B2 then b, the uppercase name first.
    EXPECT_THAT(childTexts(*node("a")), ElementsAre("B2", "b"));
    EXPECT_FALSE(node("a/b")->loaded);
    // only-hidden holds only a hidden folder, so with hidden off it gets no expand button.
    EXPECT_FALSE(node("only-hidden")->hasChildren());

    fs.listed.clear();
    directoryTree.expand(*node("a"));
    EXPECT_THAT(fs.listed, UnorderedElementsAre(tree.path("a/b/"), tree.path("a/B2/")));
    EXPECT_THAT(childTexts(*node("a/b")), ElementsAre("c"));
    EXPECT_FALSE(node("a/b/c")->loaded);

    // A folder made now shows only after collapse drops a's children and expand reads them again.
    tree.dir("a/new");
    directoryTree.collapse(volume);
    EXPECT_FALSE(node("a")->loaded);
    EXPECT_FALSE(node("a")->hasChildren());
    EXPECT_THAT(observer.events, Contains("removed a"));
    directoryTree.expand(volume);
    EXPECT_THAT(childTexts(*node("a")), ElementsAre("B2", "b", "new"));
}

TEST_F(DirectoryTreeTest, EscBeforeAnExpansionReadsNothing) {
    log.setLogAll(true);
    directoryTree.getDrives();
    TreeNode& volume = *directoryTree.root()->children.front();
    // Every event run sets the Esc request, so expand stops before reading any folder.
    ui.onEvents = [this](int) { state.cancelStopEsc = true; };
    fs.listed.clear();
    directoryTree.expand(volume);
    EXPECT_THAT(fs.listed, IsEmpty());
    EXPECT_THAT(messages(), Contains("TreeView_Expand-No_Children_or_Cancelled=" + tree.root()));
    // Closing a node clears the request.
    directoryTree.collapse(volume);
    EXPECT_FALSE(state.cancelStopEsc);
}

TEST_F(DirectoryTreeTest, ExpandAllAtThisPCAsksFirstAndCancelDoesNothing) {
    directoryTree.changeTreeDirectory("This PC");
    fs.listed.clear();
    ui.answers = {Answer::Cancel};
    // At This PC, Expand all asks first, and Cancel leaves everything unread.
    directoryTree.expandAll();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, "Expanding all drives and folders may take VERY long!");
    EXPECT_THAT(fs.listed, IsEmpty());

    ui.answers = {Answer::Ok};
    directoryTree.expandAll();
    EXPECT_TRUE(node("a/b/c")->loaded);
    // On a folder it asks nothing.
    directoryTree.changeTreeDirectory(tree.path("a"));
    directoryTree.expandAll();
    // Only the two questions asked at This PC; a folder adds none.
    EXPECT_EQ(ui.questions.size(), 2u);
}

TEST_F(DirectoryTreeTest, HiddenSubFoldersGiveAnExpandButtonOnlyWithHiddenOn) {
    directoryTree.getDrives();
    directoryTree.expand(*directoryTree.root()->children.front());
    EXPECT_FALSE(node("only-hidden")->hasChildren());

    directoryTree.switches().showHidden = true;
    directoryTree.refresh(true);
    EXPECT_THAT(observer.events, Contains("rebuilt"));
    directoryTree.expand(*directoryTree.root()->children.front());
    EXPECT_THAT(childTexts(*node("only-hidden")), ElementsAre(".h"));
}

// Marks set by Attrib are kept outside the inode; they hide a folder as a leading dot does.
TEST_F(DirectoryTreeTest, AFolderMarkedHiddenOrSystemByHandFollowsItsSwitch) {
    tree.dir("a/marked-hidden");
    tree.dir("a/marked-system");
    // The stored attribute marks one folder hidden and the other system; where the file system
    // keeps no user attributes, the test is skipped.
    if (::setxattr(tree.path("a/marked-hidden").c_str(), StoredAttributesXattr, "2", 1, 0) != 0 ||
        ::setxattr(tree.path("a/marked-system").c_str(), StoredAttributesXattr, "4", 1, 0) != 0)
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    ASSERT_TRUE(directoryTree.changeTreeDirectory(tree.path("a")));
    EXPECT_THAT(childTexts(*node("a")), ElementsAre("B2", "b"));

    directoryTree.switches().showSystem = true;
    directoryTree.refresh(false);
    EXPECT_THAT(childTexts(*node("a")), ElementsAre("B2", "b", "marked-system"));
    // Resets both switches so that hidden folders show and system ones do not, as the expected
    // list bears out.
    directoryTree.switches() = {false, true};
    directoryTree.refresh(false);
    EXPECT_THAT(childTexts(*node("a")), ElementsAre("B2", "b", "marked-hidden"));
}

TEST_F(DirectoryTreeTest, RefreshOfAFolderThatWentReloadsItsParent) {
    int changes = 0;
    directoryTree.setChangeHandler([&] { ++changes; });
    ASSERT_TRUE(directoryTree.changeTreeDirectory(tree.path("a/b/c")));
    EXPECT_EQ(changes, 1);
    // Removing the selected folder makes the next refresh report it, move the selection up to a/b
    // and run the change handler a second time.
    ASSERT_EQ(::rmdir(tree.path("a/b/c").c_str()), 0);
    directoryTree.refresh(false);
    EXPECT_THAT(shown(), ElementsAre("Path not accessible: " + tree.path("a/b/c/")));
    EXPECT_EQ(state.selectedDir, tree.path("a/b/"));
    EXPECT_EQ(directoryTree.selected(), node("a/b"));
    EXPECT_FALSE(node("a/b")->hasChildren());
    EXPECT_EQ(changes, 2);

    // A new folder shows after Refresh.
    tree.dir("a/b/d");
    directoryTree.refresh(false);
    EXPECT_THAT(childTexts(*node("a/b")), ElementsAre("d"));
}

TEST_F(DirectoryTreeTest, UpOneLevelAndFindAndSelectTreeNode) {
    ASSERT_TRUE(directoryTree.changeTreeDirectory(tree.path("a/b")));
    directoryTree.upOneLevel();
    EXPECT_EQ(state.selectedDir, tree.path("a/"));
    directoryTree.upOneLevel();
    directoryTree.upOneLevel();
    EXPECT_EQ(state.selectedDir, "This PC");
    directoryTree.upOneLevel();
    EXPECT_EQ(state.selectedDir, "This PC");

    EXPECT_FALSE(directoryTree.findAndSelectTreeNode("/nowhere/"));
    // A path with no node gives false; the volume's own path is found and selected.
    EXPECT_TRUE(directoryTree.findAndSelectTreeNode(tree.root()));
    EXPECT_EQ(state.selectedDir, tree.root());
}

TEST_F(DirectoryTreeTest, TheRootVolumeKeepsItsSeparator) {
    fs.volumes = {"/", tree.root()};
    directoryTree.setChangeNotification(false);
    directoryTree.changeTreeDirectory("This PC");
    EXPECT_EQ(directoryTree.getAllParents(*directoryTree.root()), "This PC");
    // The root volume's path is "/" itself, with no separator added or dropped, while the tree
    // root's path is This PC.
    EXPECT_EQ(directoryTree.getAllParents(*directoryTree.root()->children.front()), "/");
}

}  // namespace
}  // namespace kestrix
