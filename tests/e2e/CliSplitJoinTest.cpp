// kestrix-cli split and join on real files: parts named and sized as the dialog makes them, a
// join in the order given giving the bytes back, existing files refused unless allowed, names
// that look like options or hold a line break, and the exit statuses.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CliHarness.h"
#include "FileBytes.h"

namespace kestrix::e2e {
namespace {

using testfiles::readFile;
using testfiles::writeFile;

std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 13 + i / 257) & 0xFF);
    return bytes;
}

// Splitting 2500 bytes at 1K (1024) gives parts of 1024, 1024 and 2500 - 2048 = 452 bytes. Each
// part is named as the base, a six-digit number and then the extension, and the names are printed
// one per line on stdout.
TEST(CliSplitJoin, SplitsIntoNumberedPartsAndJoinsThemBack) {
    Tree tree;
    const std::string bytes = patterned(2500);
    writeFile(tree.path("film.avi"), bytes);
    const CliRun split = runCli({"split", "--size", "1K", tree.path("film.avi")});
    EXPECT_EQ(split.exitCode, 0) << split.err;
    EXPECT_EQ(split.out, tree.path("film.000001.avi\n") + tree.path("film.000002.avi\n") +
                             tree.path("film.000003.avi\n"));
    EXPECT_EQ(readFile(tree.path("film.000003.avi")).size(), 452u);

    // The join runs inside the tree with relative names. With -v it reports the counts of files
    // and bytes read and written on stderr, and stdout gets nothing that is checked.
    const CliRun join = runCli({"join", "-v", "--out", "back.avi", "film.000001.avi",
                                "film.000002.avi", "film.000003.avi"},
                               tree.root());
    EXPECT_EQ(join.exitCode, 0) << join.err;
    EXPECT_EQ(join.err, "Files read=3 Bytes read=2500 Files written=1 Bytes written=2500\n");
    EXPECT_EQ(readFile(tree.path("back.avi")), bytes);
}

// The parts are given as b then a, so the output shows whether join keeps the order it is given or
// sorts the names.
TEST(CliSplitJoin, JoinsInTheOrderGivenAndAppendsOrReplacesOnlyWhenToldTo) {
    Tree tree;
    writeFile(tree.path("a"), "AAA");
    writeFile(tree.path("b"), "BB");
    writeFile(tree.path("out"), "old-");
    const std::vector<std::string> parts{tree.path("b"), tree.path("a")};
    // Each run builds its arguments as the --out target, then the extra options, then the parts,
    // so only the mode flag changes from one run to the next.
    auto join = [&](std::vector<std::string> options) {
        std::vector<std::string> args{"join", "--out", tree.path("out")};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), parts.begin(), parts.end());
        return runCli(args);
    };
    // With no mode flag and an existing target, join exits with 2 and leaves "old-" untouched.
    const CliRun refused = join({});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err,
              "kestrix-cli: " + tree.path("out") + " exists: give --append or --replace\n");
    EXPECT_EQ(readFile(tree.path("out")), "old-");
    EXPECT_EQ(join({"--append"}).exitCode, 0);
    // Appending puts BB before AAA after the old content: "old-" + "BB" + "AAA".
    EXPECT_EQ(readFile(tree.path("out")), "old-BBAAA");
    EXPECT_EQ(join({"--replace"}).exitCode, 0);
    EXPECT_EQ(readFile(tree.path("out")), "BBAAA");
    // Giving --replace and --append together is a usage error, so the exit status is 2.
    EXPECT_EQ(join({"--replace", "--append"}).exitCode, 2);
}

TEST(CliSplitJoin, SplitRefusesPartsThatAreThereUnlessReplaceIsGiven) {
    Tree tree;
    writeFile(tree.path("data"), patterned(3000));
    // Only the second part is taken in advance. A split refused here must not have written even
    // the first part.
    writeFile(tree.path("data.000002"), "someone else's");
    const CliRun refused = runCli({"split", "--size", "1024", tree.path("data")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err,
              "kestrix-cli: " + tree.path("data.000002") + " exists: give --replace\n");
    EXPECT_EQ(readFile(tree.path("data.000002")), "someone else's");
    struct stat st {};
    // A nonzero stat result means data.000001 was never created, so the check for existing parts
    // happens before any writing.
    EXPECT_NE(::stat(tree.path("data.000001").c_str(), &st), 0);

    const CliRun replaced = runCli({"split", "--replace", "--size", "1024", tree.path("data")});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    // With --replace, the second part holds the input's bytes 1024 to 2047.
    EXPECT_EQ(readFile(tree.path("data.000002")), patterned(3000).substr(1024, 1024));
}

TEST(CliSplitJoin, NamesThatLookLikeOptionsOrHoldALineBreakAreOrdinary) {
    Tree tree;
    // The name starts with a dash, holds a line break and a pipe, and has a byte above 0x7F.
    const std::string name = "-x\n | \xff.txt";
    writeFile(tree.path(name), patterned(1500));
    // The "--" ends the options, so the dash-led name is read as a file operand.
    const CliRun split = runCli({"split", "--size", "1K", "--", name}, tree.root());
    EXPECT_EQ(split.exitCode, 0) << split.err;
    // The part names are printed as they are, without quoting or escaping, so each line break in a
    // name also breaks the output line.
    EXPECT_EQ(split.out, "-x\n | \xff.000001.txt\n-x\n | \xff.000002.txt\n");
    const CliRun join =
        runCli({"join", "--out", "j", "--", "-x\n | \xff.000001.txt", "-x\n | \xff.000002.txt"},
               tree.root());
    EXPECT_EQ(join.exitCode, 0) << join.err;
    EXPECT_EQ(readFile(tree.path("j")), patterned(1500));
}

// Bad or out-of-range sizes, a missing --size or --out, and an output that is the input under
// another name all give 2. An input that is missing or is a FIFO gives 1.
TEST(CliSplitJoin, ExitStatuses) {
    Tree tree;
    writeFile(tree.path("a"), "A");
    // The hard link makes "hard" a second name for "a", so the run that joins "a" onto "hard"
    // would append a file to itself.
    ASSERT_EQ(::link(tree.path("a").c_str(), tree.path("hard").c_str()), 0);
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    for (const Case& c : std::vector<Case>{
             {{"split", "--size", "0", "a"}, 2},
             {{"split", "--size", "1T", "a"}, 2},
             {{"split", "--size", "20000000000G", "a"}, 2},
             {{"split", "a"}, 2},
             {{"split", "--size", "1K", "missing"}, 1},
             {{"split", "--size", "1K", "fifo"}, 1},
             {{"join", "a"}, 2},
             {{"join", "--out", "hard", "--append", "a"}, 2},
             {{"join", "--out", "new", "a", "fifo"}, 1},
             {{"join", "--out", "new", "a", "missing"}, 1},
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(runCli(c.args, tree.root()).exitCode, c.exitCode);
    }
    struct stat st {};
    // Neither failing join, with a FIFO or a missing second part, may leave "new" behind, even
    // though "a" could be read.
    EXPECT_NE(::stat(tree.path("new").c_str(), &st), 0);
    EXPECT_EQ(readFile(tree.path("a")), "A");
}

}  // namespace
}  // namespace kestrix::e2e
