// kestrix-cli copy, move, delete, purge, attrib and empty on real files: SOURCE<TAB>TARGET for
// each entry done, the renaming on the way, names that look like options or hold a line break,
// the questions that --yes and --create answer, failures on standard error, the exit statuses.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "CliHarness.h"
#include "FileBytes.h"

namespace kestrix::e2e {
namespace {

using testfiles::readFile;
using testfiles::writeFile;

// lstat does not follow links, so a link counts as existing even when its target is gone.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

TEST(CliFileOps, CopyRenamesWithNumbersAndPrintsSourceAndTarget) {
    Tree tree;
    tree.dir("to");
    writeFile(tree.path("a.jpg"), "a");
    writeFile(tree.path("-b\nx.png"), "b");
    // "*.*" to "photo" keeps each source's extension, and --number before with "_" puts a
    // three-digit count from 001 in front; "--" lets the dash-led name through as a file.
    const CliRun run =
        runCli({"copy", "--to", tree.path("to"), "--old", "*.*", "--new", "photo", "--number",
                "before", "--separator", "_", "--", tree.path("a.jpg"), tree.path("-b\nx.png")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Each line is SOURCE, a tab and TARGET with no escaping, so the line break in the second name
    // appears raw; copying leaves the source in place.
    EXPECT_EQ(run.out, tree.path("a.jpg") + "\t" + tree.path("to/001_photo.jpg") + "\n" +
                           tree.path("-b\nx.png") + "\t" + tree.path("to/002_photo.png") + "\n");
    EXPECT_EQ(readFile(tree.path("to/002_photo.png")), "b");
    EXPECT_TRUE(exists(tree.path("a.jpg")));
}

TEST(CliFileOps, MoveKeepsAnExistingTargetUnlessToldToReplaceOrSkip) {
    Tree tree;
    tree.dir("to");
    writeFile(tree.path("x"), "new");
    writeFile(tree.path("to/x"), "old");
    // With --skip-existing the move does nothing and prints nothing, yet exits 0.
    CliRun run = runCli({"move", "--to", tree.path("to"), "--skip-existing", tree.path("x")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readFile(tree.path("x")), "new");
    // Without an option, the existing target stays and the moved file gets " (0)" added to its
    // name.
    run = runCli({"move", "--to", tree.path("to"), tree.path("x")});
    EXPECT_EQ(run.out, tree.path("x") + "\t" + tree.path("to/x (0)") + "\n");
    EXPECT_EQ(readFile(tree.path("to/x")), "old");
    writeFile(tree.path("x"), "newer");
    run = runCli({"move", "--to", tree.path("to"), "--replace", tree.path("x")});
    EXPECT_EQ(readFile(tree.path("to/x")), "newer");
    EXPECT_FALSE(exists(tree.path("x")));
}

TEST(CliFileOps, AMissingTargetFolderNeedsCreateAndAFailureIsToldWithItsReason) {
    Tree tree;
    writeFile(tree.path("f"), "f");
    tree.dir("d");
    // runCli gives the child /dev/null as input, so the question gets no answer and the run exits
    // 2 without creating the folder.
    CliRun run = runCli({"copy", "--to", tree.path("new"), tree.path("f")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("does not exist, create it (Y/N)?"), std::string::npos) << run.err;
    EXPECT_FALSE(exists(tree.path("new")));
    // --create makes d/in; copying d into its own subfolder fails with exit 1 while f is still
    // copied.
    run = runCli({"copy", "--to", tree.path("d/in"), "--create", tree.path("d"), tree.path("f")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("A folder cannot be copied or moved into itself"), std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(tree.path("d/in/f")), "f");
    // --replace and --skip-existing together are refused as bad arguments.
    EXPECT_EQ(
        runCli({"copy", "--to", tree.path("d"), "--replace", "--skip-existing", tree.path("f")})
            .exitCode,
        2);
}

TEST(CliFileOps, PurgeAndEmptyNeedYesDeleteGoesToTheTrash) {
    Tree tree;
    Tree home;
    writeFile(tree.path("f"), "content");
    tree.dir("d");
    // Setting XDG_DATA_HOME to a second tree puts the trash inside that tree.
    const std::vector<std::string> trash{"XDG_DATA_HOME=" + home.root()};
    EXPECT_EQ(runCli({"empty", tree.path("f")}).exitCode, 2);
    EXPECT_EQ(readFile(tree.path("f")), "content");
    // Empty truncates a regular file to zero bytes but refuses a folder, and that one failure
    // gives exit 1.
    CliRun run = runCli({"empty", "--yes", tree.path("f"), tree.path("d")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Empty failed for " + tree.path("d") + "\nNot a regular file"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(tree.path("f")), "");
    EXPECT_EQ(runCli({"purge", tree.path("d")}).exitCode, 2);
    EXPECT_TRUE(exists(tree.path("d")));
    EXPECT_EQ(runCli({"purge", "--yes", tree.path("d")}).exitCode, 0);
    EXPECT_FALSE(exists(tree.path("d")));
    run = runCli({"delete", tree.path("f")}, {}, trash);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(exists(home.path("Trash/files/f")));
    EXPECT_EQ(runCli({"delete", tree.path("gone")}).exitCode, 2);
}

TEST(CliFileOps, AttribSetsBitsAndTheModifiedTime) {
    Tree tree;
    writeFile(tree.path("f"), "x");
    const CliRun run =
        runCli({"attrib", "--set", "r,a", "--modified", "2020-01-02 03:04:05", tree.path("f")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    struct stat st {};
    ::stat(tree.path("f").c_str(), &st);
    // "r" clears all three write bits.
    EXPECT_EQ(st.st_mode & 0222, 0u);
    EXPECT_EQ(st.st_mtime, 1577934244);  // 03:04:04 UTC: even seconds
    // An unknown letter is a bad argument; clearing "r" gives the owner write bit back.
    EXPECT_EQ(runCli({"attrib", "--set", "x", tree.path("f")}).exitCode, 2);
    EXPECT_EQ(runCli({"attrib", "--clear", "r", tree.path("f")}).exitCode, 0);
    ::stat(tree.path("f").c_str(), &st);
    EXPECT_NE(st.st_mode & 0200, 0u);
}

}  // namespace
}  // namespace kestrix::e2e
