// kestrix-cli checksum on real trees: known vectors of the three algorithms, the list on
// standard output and in --out (refused over an existing file unless --replace), names with
// "=" and line breaks through --out and --check, lists made by md5sum and sha256sum, what
// cannot be read, and the exit statuses.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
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

// Files are named relative to the working folder, yet each printed line is the upper-case hex
// digest, "=", and the absolute path.
TEST(CliChecksumTest, KnownVectorsOfTheThreeAlgorithms) {
    Tree tree;
    writeFile(tree.path("digits"), "123456789");
    writeFile(tree.path("empty"), "");
    writeFile(tree.path("abc"), "abc");
    struct Row {
        const char* option;
        const char* file;
        std::string line;
    };
    for (const Row& row : {
             Row{"--crc32", "digits", "CBF43926"},
             Row{"--md5", "empty", "D41D8CD98F00B204E9800998ECF8427E"},
             Row{"--sha256", "abc",
                 "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
         }) {
        const CliRun run = runCli({"checksum", row.option, row.file}, tree.root());
        EXPECT_EQ(run.exitCode, 0) << row.option << run.err;
        EXPECT_EQ(run.out, row.line + "=" + tree.path(row.file) + "\n") << row.option;
    }
    const CliRun two = runCli({"checksum", "--crc32", "empty", "digits"}, tree.root());
    EXPECT_EQ(two.out,
              "00000000=" + tree.path("empty") + "\nCBF43926=" + tree.path("digits") + "\n");
    // Only the first 42 characters are compared, up to the tens digit of the seconds, so any run
    // under ten seconds matches.
    EXPECT_EQ(two.err.substr(0, 42), "CRC32 calculated for 2 files, Time=00:00:0");
}

TEST(CliChecksumTest, HostileNamesRoundTripThroughOutAndCheck) {
    Tree tree;
    // Each name holds something a list line could misread: "=", a line break, a carriage return, a
    // leading dash, a backslash, or a byte that is not valid UTF-8.
    const std::vector<std::string> names{"a=b",   "=lead",       "line\nbreak", "cr\rend",
                                         "-dash", "back\\slash", "bad\xff"};
    std::vector<std::string> args{"checksum", "--md5", "--out", "sums.txt", "--"};
    for (const std::string& name : names) {
        writeFile(tree.path(name), name);
        args.push_back(name);
    }
    CliRun made = runCli(args, tree.root());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.out, "");
    const std::string list = readFile(tree.path("sums.txt"));
    // Lines written through --out end in CR LF, and at least one name is written with a backslash
    // escape.
    EXPECT_NE(list.find("=" + tree.path("a=b") + "\r\n"), std::string::npos) << list;
    EXPECT_NE(list.find("\\"), std::string::npos);

    CliRun checked = runCli({"checksum", "--check", "sums.txt"}, tree.root());
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    // Names with a line break, carriage return or backslash print with a leading backslash and
    // those characters escaped; "=" and the byte 0xFF pass unchanged.
    EXPECT_EQ(checked.out, tree.path("a=b") + ": OK\n" + tree.path("=lead") + ": OK\n\\" +
                               tree.path("line\\nbreak") + ": OK\n\\" + tree.path("cr\\rend") +
                               ": OK\n" + tree.path("-dash") + ": OK\n\\" +
                               tree.path("back\\\\slash") + ": OK\n" + tree.path("bad\xff") +
                               ": OK\n");
    EXPECT_NE(checked.err.find("Checked 7 files: 7 OK, 0 FAILED, 0 MISSING, 0 READ ERROR"),
              std::string::npos);

    // An existing list is refused unless --replace is given.
    made = runCli({"checksum", "--crc32", "--out", "sums.txt", "a=b"}, tree.root());
    // Status 2 refuses the run, and the earlier list stays byte for byte.
    EXPECT_EQ(made.exitCode, 2);
    EXPECT_EQ(readFile(tree.path("sums.txt")), list);
    made = runCli({"checksum", "--crc32", "--out", "sums.txt", "--replace", "a=b"}, tree.root());
    EXPECT_EQ(made.exitCode, 0);
    // Skipping the eight hex digits of the CRC leaves the rest of the single line.
    EXPECT_EQ(readFile(tree.path("sums.txt")).substr(8), "=" + tree.path("a=b") + "\r\n");

    // A list made while "a=b" held other bytes fails it; a PATH that is not there gets the
    // failure text, which a check cannot read.
    writeFile(tree.path("a=b"), "changed");
    ::unlink(tree.path("-dash").c_str());
    // This list records "a=b" holding "changed" and gives "-dash" failure text in place of a
    // digest, so making it exits with 1.
    made = runCli({"checksum", "--md5", "--out", "sums.txt", "--replace", "--", "a=b", "-dash"},
                  tree.root());
    EXPECT_EQ(made.exitCode, 1);
    writeFile(tree.path("a=b"), "a=b");
    checked = runCli({"checksum", "--check", tree.path("sums.txt")});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.out, tree.path("a=b") + ": FAILED\n");
    // Only "a=b" is checked; the "-dash" line, having no digest, counts as not understood rather
    // than missing.
    EXPECT_NE(checked.err.find("Checked 1 files: 0 OK, 1 FAILED, 0 MISSING, 0 READ ERROR, 1 "
                               "lines not understood"),
              std::string::npos)
        << checked.err;
}

// The system md5sum and sha256sum, run by a shell in the tree's root, make plain two-space lines,
// an escaped line-break name, the binary "*" marker and --tag lines.
TEST(CliChecksumTest, ListsOfMd5sumAndSha256sumAreChecked) {
    Tree tree;
    writeFile(tree.path("plain"), "plain");
    writeFile(tree.path("with=eq"), "eq");
    writeFile(tree.path("line\nbreak"), "nl");
    writeFile(tree.path("gone"), "gone");
    const std::string tool = "cd '" + tree.root() + "' && ";
    ASSERT_EQ(std::system((tool + "md5sum plain with=eq 'line\nbreak' gone > list.md5").c_str()),
              0);
    ASSERT_EQ(std::system((tool + "sha256sum -b plain > list.sha && sha256sum --tag with=eq "
                                  ">> list.sha && md5sum --tag plain > tags.txt")
                              .c_str()),
              0);
    ::unlink(tree.path("gone").c_str());
    // plain now differs from what list.md5 and the first tags.txt line recorded, gone no longer
    // exists, and the second md5sum call records the new bytes.
    writeFile(tree.path("plain"), "PLAIN");
    ASSERT_EQ(std::system((tool + "md5sum plain >> tags.txt").c_str()), 0);

    CliRun run = runCli({"checksum", "--check", "list.md5"}, tree.root());
    EXPECT_EQ(run.exitCode, 1);
    // Names print as the list spells them, with FAILED and MISSING counted apart.
    EXPECT_EQ(run.out, "plain: FAILED\nwith=eq: OK\n\\line\\nbreak: OK\ngone: MISSING\n");
    EXPECT_NE(run.err.find("Checked 4 files: 2 OK, 1 FAILED, 1 MISSING, 0 READ ERROR"),
              std::string::npos);

    // No working folder is given, yet the bare name "plain" is found, so names resolve beside the
    // list; tag and plain lines mix in one file.
    run = runCli({"checksum", "--check", tree.path("tags.txt")});
    EXPECT_EQ(run.out, "plain: FAILED\nplain: OK\n");
    writeFile(tree.path("plain"), "plain");
    run = runCli({"checksum", "--check", "list.sha"}, tree.root());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "plain: OK\nwith=eq: OK\n");
}

TEST(CliChecksumTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    Tree tree;
    // Each argument gets its own line in order, and the ok file is still hashed after two
    // refusals.
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0600), 0);
    tree.dir("folder");
    writeFile(tree.path("ok"), "");
    // A FIFO with no writer would block a plain read for ever.
    const CliRun run =
        runCli({"checksum", "--crc32", "fifo", "folder", "ok", "missing"}, tree.root());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, " CRC32 failed =" + tree.path("fifo") + "\n CRC32 failed =" +
                           tree.path("folder") + "\n00000000=" + tree.path("ok") +
                           "\n CRC32 failed =" + tree.path("missing") + "\n");
    EXPECT_NE(run.err.find("CRC32 failed for " + tree.path("fifo") + "\nNot a regular file"),
              std::string::npos)
        << run.err;

    // The FIFO is refused before any read, whatever digest is listed, and the reason appears in
    // brackets.
    writeFile(tree.path("list.md5"), "D41D8CD98F00B204E9800998ECF8427E  fifo\n");
    const CliRun check = runCli({"checksum", "--check", "list.md5"}, tree.root());
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "fifo: READ ERROR (Not a regular file)\n");
}

TEST(CliChecksumTest, BadArguments) {
    Tree tree;
    writeFile(tree.path("f"), "");
    // Each is refused with status 2: no algorithm, no file, two algorithms, --check with a second
    // list or an algorithm, --replace without --out, a missing list.
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{"checksum", "f"},
             {"checksum", "--md5"},
             {"checksum", "--md5", "--crc32", "f"},
             {"checksum", "--check", "f", "f"},
             {"checksum", "--check", "f", "--md5"},
             {"checksum", "--replace", "--md5", "f"},
             {"checksum", "--check", "no such list"},
         }) {
        const CliRun run = runCli(args, tree.root());
        EXPECT_EQ(run.exitCode, 2) << args.back() << " " << args.size();
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace kestrix::e2e
