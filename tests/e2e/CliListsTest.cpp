// kestrix-cli scan with the window's list files: an include list's checked folders as start
// folders, a skip list's checked lines as skip lines, each read in the list files' format.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliHarness.h"
#include "FileBytes.h"

namespace kestrix::e2e {
namespace {

// Every file of this tree gets the same time stamp, so that only the list files decide which
// folders are hit.
constexpr const char* Day = "2021-06-01 08:00:00";
// This prefix goes in front of the first include list's text; that list's first line is still read
// as the folder "d | e".
constexpr const char* Bom = "\xEF\xBB\xBF";

class ListTree : public ::testing::Test {
protected:
    void SetUp() override {
        // Each folder holds one one-byte "in.txt". "d | e" holds the output's field separator and
        // "-f" starts with a dash, so the lists must pass both names through as plain paths.
        for (const char* dir : {"a", "b", "c", "d | e", "-f"}) {
            tree.dir(dir);
            tree.file(std::string(dir) + "/in.txt", 1, Day);
        }
    }
    // The folders the hits are in, in output order.
    std::vector<std::string> hitFolders(const CliRun& run) const {
        std::vector<std::string> folders;
        for (const std::string& line : linesOf(run.out)) {
            // The folder is the text from the end of the root up to "/ | in.txt". For example, a
            // line holding the root followed by "d | e/ | in.txt" gives "d | e". This expects
            // every output line to hold the root and a hit named in.txt.
            const std::size_t start = line.find(tree.root()) + tree.root().size();
            folders.push_back(line.substr(start, line.find("/ | in.txt") - start));
        }
        return folders;
    }
    std::string listFile(const std::string& name, const std::string& lines) {
        // The list text goes through expand(), so each "@/" in a line becomes the tree's root
        // before the file is written.
        const std::string path = tree.path(name);
        testfiles::writeFile(path, tree.expand(lines));
        return path;
    }

    Tree tree;
};

TEST_F(ListTree, AnIncludeListScansItsCheckedEnabledFoldersInItsOrder) {
    // Only the "+" lines are scanned, in file order: the "-" and "*" lines and the blank line
    // yield no folder. CRLF endings and the prefix in front of the first line do not change what
    // is read.
    const std::string list = listFile(
        "inc.txt", std::string(Bom) + "+@/d | e/\r\n-@/a/\r\n*@/b/\r\n\r\n+@/-f/\r\n+@/c/\r\n");
    // Layout "-" leaves the lines in the order they are found, so the output order is the order of
    // the start folders.
    CliRun run = runCli({"scan", "--no-volume", "--layout", "-", "--include-list", list});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(hitFolders(run), (std::vector<std::string>{"d | e", "-f", "c"}));
}

TEST_F(ListTree, OneDirectoryComesFirstThenTheIncludeList) {
    const std::string list = listFile("inc.txt", "+@/a/\n");
    // The directory on the command line is scanned before the include list's folders, although the
    // list comes first among the arguments.
    CliRun run =
        runCli({"scan", "--no-volume", "--layout", "-", "--include-list", list, tree.path("c")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(hitFolders(run), (std::vector<std::string>{"c", "a"}));
}

TEST_F(ListTree, ASkipListBypassesItsCheckedLinesOnly) {
    // "+@/a" has no trailing slash and "+@/-f/" has one; both are checked, so a and -f are
    // bypassed. The unchecked "-@/b/" and "*@/c/" bypass nothing, so b, c and "d | e" remain.
    const std::string list = listFile("skip.txt", "+@/a\r\n-@/b/\r\n*@/c/\r\n+@/-f/\r\n");
    CliRun run = runCli({"scan", "--no-volume", "-m", "in.txt", "--skip-list", list, tree.root()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(hitFolders(run), (std::vector<std::string>{"b", "c", "d | e"}));
}

TEST_F(ListTree, RelativeLinesAreTakenFromTheWorkingDirectory) {
    listFile("inc.txt", "+b/\r\n");
    listFile("skip.txt", "+a/\r\n");
    // Both list files and the start folder "." are given as relative names, and the harness runs
    // the tool in the tree's root. The lines "+b/" and "+a/" resolve there as well.
    CliRun run = runCli({"scan", "--no-volume", "-m", "in.txt", "--include-list", "inc.txt",
                         "--skip-list", "skip.txt", "."},
                        tree.root());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The whole tree but a (sorted), and b once more from the include list.
    EXPECT_EQ(hitFolders(run), (std::vector<std::string>{"-f", "b", "b", "c", "d | e"}));
}

TEST_F(ListTree, AListThatCannotBeReadOrNoStartIsABadArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string missing = tree.path("missing.txt");
    // There are three failures: an include list that does not exist; a folder given as a skip
    // list; and a skip list with no start folder at all, whose message names DIR. Each exits 2.
    const std::vector<Case> cases{
        {{"scan", "--include-list", missing}, "--include-list '" + missing + "': cannot be read"},
        {{"scan", "--skip-list", tree.path("a"), tree.root()},
         "--skip-list '" + tree.path("a") + "': cannot be read"},
        {{"scan", "--skip-list", listFile("s.txt", "+@/a/\r\n")}, "DIR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        // A bad argument stops the run before any hit is printed.
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace kestrix::e2e
