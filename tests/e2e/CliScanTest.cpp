// kestrix-cli run on real trees: the item lines byte for byte, the criteria as the options set
// them, the skip list, the item limit, "Dir *.*" and the exit statuses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "CliHarness.h"

namespace kestrix::e2e {
namespace {

constexpr const char* Day = "2021-06-01 08:00:00";

// Names that must come out exactly as they are on disk: " | ", a line feed, a leading '-',
// quotes, bytes that are not UTF-8; links to a file and to a directory (never followed); and
// "subway" beside "sub" for the skip list's prefix rule. Times sit on the edges of the ranges.
void buildOddTree(Tree& t) {
    // The times are chosen for the bounds tests. ".hidden" carries 500 ms, and "README" sits on
    // the same second with none.
    t.file("-dash.txt", 9, Day);
    t.file(".hidden", 3, "2021-03-04 12:00:00.500");
    t.file("alpha.txt", 5, "2021-03-04 10:20:30");
    t.file("bad\xff\xfe.txt", 11, Day);
    t.file("Beta.TXT", 1024, "2022-07-15 23:59:59");
    t.file("gamma.log", 2048, "2020-01-01 00:00:00");
    t.file("new\nline.txt", 8, Day);
    t.file("q\"uo'te.txt", 10, Day);
    t.file("README", 0, "2021-03-04 12:00:00");
    t.file("x | y.txt", 7, Day);
    // The link sizes shown later are the lengths of the link texts: 9 for "alpha.txt" and 3 for
    // "sub". The links are made before "sub" exists.
    t.symlink("link", "alpha.txt", Day);
    t.symlink("dirlink", "sub", Day);
    t.dir("sub");
    t.file("sub/deep.txt", 12, Day);
    t.dir("sub/inner");
    t.file("sub/inner/deeper.dat", 13, Day);
    t.dir("subway");
    t.file("subway/train.txt", 14, Day);
    // The folders are stamped after everything inside them has been created, because adding an
    // entry changes a folder's modification time.
    for (const char* d : {"sub/inner", "sub", "subway"}) {
        t.stamp(d, "2019-09-09 09:09:00");
    }
}

// Ordinary names for the criteria: extensions, case, a double extension, a dot file, folders.
void buildPlainTree(Tree& t) {
    t.file("alpha.txt", 5, Day);
    t.file("Beta.TXT", 1024, Day);
    t.file("gamma.log", 2048, Day);
    t.file("README", 0, Day);
    // The sizes sit around the kilobyte edges: 1023, 1024, 1025 and 2048 bytes.
    t.file("archive.tar.gz", 1023, Day);
    t.file(".profile", 1, Day);
    t.file("notes.md", 1025, Day);
    t.dir("report");
    t.file("report/Annual_REPORT.pdf", 3000, Day);
    t.file("report/summary.txt", 100, Day);
    t.dir("img");
    t.file("img/a.jpg", 2000000, Day);
    t.file("img/b.png", 10, Day);
}

// The hits of a layout-P run without volume names, as paths below the root ("img/a.jpg";
// a directory hit without its trailing '/'), in output order.
std::vector<std::string> hitsOf(const Tree& t, const std::string& out) {
    std::vector<std::string> hits;
    for (const std::string& line : linesOf(out)) {
        // The line is split into the path after ": |  | " and the name up to the next " | ". The
        // root is then cut off, so a folder hit "@/" + "img" gives "img". A name holding " | "
        // would break this split, and the plain tree has none.
        std::string rest = line.substr(std::string(": |  | ").size());
        std::size_t pathEnd = rest.find(" | ");
        std::string path = rest.substr(0, pathEnd);
        std::string name = rest.substr(pathEnd + 3, rest.find(" | ", pathEnd + 3) - pathEnd - 3);
        hits.push_back((path + name).substr(t.root().size()));
    }
    return hits;
}

// The closing line must end with a time to the millisecond and a line feed. countersOf() drops
// that time so the counters can be compared exactly.
const std::regex closingLinePattern(
    R"(Items_Found=(\d+) Dir=(\d+) Files=(\d+) Entries=(\d+) Denied=(\d+) Skipped=(\d+) )"
    R"(Time=\d\d:\d\d:\d\d\.\d\d\d\n)");

// "Items_Found=.. Dir=.. Files=.. Entries=.. Denied=.. Skipped=.." without the time.
std::string countersOf(const std::string& err) {
    std::smatch m;
    // On no match, the returned text carries the whole of standard error, so a failed EXPECT_EQ
    // shows what was printed.
    if (!std::regex_search(err, m, closingLinePattern)) {
        return "no closing line in: " + err;
    }
    return "Items_Found=" + m[1].str() + " Dir=" + m[2].str() + " Files=" + m[3].str() +
           " Entries=" + m[4].str() + " Denied=" + m[5].str() + " Skipped=" + m[6].str();
}

class OddTree : public testing::Test {
protected:
    void SetUp() override { buildOddTree(tree); }
    Tree tree;
};

class PlainTree : public testing::Test {
protected:
    void SetUp() override { buildPlainTree(tree); }
    CliRun scan(std::vector<std::string> options) {
        // "scan" and "--no-volume" go in front, the tree's root is always the last argument, and
        // the case's options sit between them.
        options.insert(options.begin(), {"scan", "--no-volume"});
        options.push_back(tree.root());
        return runCli(options);
    }
    Tree tree;
};

TEST_F(OddTree, PrintsEveryLineWithItsExactBytesSortedAndCountsOnStderr) {
    CliRun run = runCli({"scan", "--no-volume", tree.root()});

    EXPECT_EQ(run.exitCode, 0);
    // The expected order ignores letter case ("Beta.TXT" after "bad...", "README" after "q...").
    // Top-level files come first, then each folder's files. Times are cut to the minute, so
    // 10:20:30 prints as 10:20. "sub/deep.txt" appears once: "dirlink" is listed as a three-byte
    // entry and is not entered.
    EXPECT_EQ(run.out, tree.expand(": |  | @/ | -dash.txt | 9 | 2021-06-01 08:00\n"
                                   ": |  | @/ | .hidden | 3 | 2021-03-04 12:00\n"
                                   ": |  | @/ | alpha.txt | 5 | 2021-03-04 10:20\n"
                                   ": |  | @/ | bad\xff\xfe.txt | 11 | 2021-06-01 08:00\n"
                                   ": |  | @/ | Beta.TXT | 1024 | 2022-07-15 23:59\n"
                                   ": |  | @/ | dirlink | 3 | 2021-06-01 08:00\n"
                                   ": |  | @/ | gamma.log | 2048 | 2020-01-01 00:00\n"
                                   ": |  | @/ | link | 9 | 2021-06-01 08:00\n"
                                   ": |  | @/ | new\nline.txt | 8 | 2021-06-01 08:00\n"
                                   ": |  | @/ | q\"uo'te.txt | 10 | 2021-06-01 08:00\n"
                                   ": |  | @/ | README | 0 | 2021-03-04 12:00\n"
                                   ": |  | @/ | x | y.txt | 7 | 2021-06-01 08:00\n"
                                   ": |  | @/sub/ | deep.txt | 12 | 2021-06-01 08:00\n"
                                   ": |  | @/sub/inner/ | deeper.dat | 13 | 2021-06-01 08:00\n"
                                   ": |  | @/subway/ | train.txt | 14 | 2021-06-01 08:00\n"));
    // Entries: 2 + 14 at the top, 2 + 2 in sub, 2 + 1 in inner, 2 + 1 in subway.
    EXPECT_EQ(countersOf(run.err), "Items_Found=15 Dir=3 Files=15 Entries=26 Denied=0 Skipped=0");
    // Standard error must start with the closing line, so nothing else was written before it.
    EXPECT_EQ(run.err.rfind("Items_Found=", 0), 0u) << "only the closing line on stderr";
}

TEST_F(OddTree, DirectoriesComeFirstAndLinksAreNotFollowed) {
    // Folder lines start with '.' and show size 0. "dirlink" is not among them even though it
    // points to a folder.
    CliRun run = runCli({"scan", "--no-volume", "--dirs", "--no-files", tree.root()});

    EXPECT_EQ(run.out, tree.expand(". |  | @/ | sub | 0 | 2019-09-09 09:09\n"
                                   ". |  | @/ | subway | 0 | 2019-09-09 09:09\n"
                                   ". |  | @/sub/ | inner | 0 | 2019-09-09 09:09\n"));
}

TEST_F(OddTree, MasksFindOddNames) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string expectedName;
    };
    const std::vector<Case> cases{
        {"quoted mask holding the separator", {"-m", "\"x | y\""}, "x | y.txt"},
        {"mask value starting with a dash", {"-m", "-dash*"}, "-dash.txt"},
        {"wildcard on a byte that is not UTF-8", {"-m", "*\xff*"}, "bad\xff\xfe.txt"},
        {"regex dot on a byte that is not UTF-8",
         {"--case", "--regex", "-m", "^bad..\\.txt$"},
         "bad\xff\xfe.txt"},
        {"quoted substring across a line feed", {"-m", "\"w\nl\""}, "new\nline.txt"},
        {"quote inside a name", {"-m", "*\"uo'*"}, "q\"uo'te.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // --no-recurse keeps each case to the top level, so exactly one hit is expected.
        std::vector<std::string> args{"scan", "--no-volume", "--no-recurse"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(tree.root());
        CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::string prefix = tree.expand(": |  | @/ | ") + c.expectedName + " | ";
        EXPECT_EQ(run.out.substr(0, prefix.size()), prefix);
        // Items_Found=1 at the start of the counters means exactly one name matched the mask.
        EXPECT_EQ(countersOf(run.err).find("Items_Found=1 "), 0u) << run.err;
    }
}

TEST_F(OddTree, ModifiedDateAndTimeBoundsAreInclusive) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> expected;  // names at the top level, in list order
    };
    // Worked bounds: 12:00 to 12:00 takes README at 12:00:00.000 but not .hidden at 12:00:00.500,
    // and 12:00:00.500 as the upper bound takes both. Bounds on the time of day alone hold on any
    // date, so "0:00" finds gamma.log at midnight. No file is "created" before 2000.
    const std::vector<Case> cases{
        {"one day",
         {"--modified-from", "2021-03-04", "--modified-to", "2021-03-04"},
         {".hidden", "alpha.txt", "README"}},
        {"up to the first day", {"--modified-to", "2020-01-01"}, {"gamma.log"}},
        {"from the last day", {"--modified-from", "2022-07-15"}, {"Beta.TXT"}},
        {"the same millisecond",
         {"--modified-time-from", "12:00", "--modified-time-to", "12:00"},
         {"README"}},
        {"to a millisecond",
         {"--modified-time-from", "12:00", "--modified-time-to", "12:00:00.500"},
         {".hidden", "README"}},
        {"any day, last second", {"--modified-time-from", "23:59:59"}, {"Beta.TXT"}},
        {"any day, midnight", {"--modified-time-to", "0:00"}, {"gamma.log"}},
        {"created before any of them", {"--created-to", "2000-01-01"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Layout F puts the name right after ": |  | ", so the name is read up to the first " | ".
        std::vector<std::string> args{"scan", "--no-volume", "--no-recurse", "--layout", "F"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(tree.root());
        CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> names;
        for (const std::string& line : linesOf(run.out)) {
            std::string rest = line.substr(std::string(": |  | ").size());
            names.push_back(rest.substr(0, rest.find(" | ")));
        }
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(OddTree, SkipLinesArePlainCaseSensitiveTextPrefixes) {
    struct Case {
        const char* name;
        std::vector<std::string> skips;
        std::string start;
        std::string counters;
        std::vector<std::string> inside;  // hits below the top level
    };
    // Worked counters: the top level has 12 entries that are not folders (ten files and two links)
    // and 2 + 14 entries. Skipping sub alone adds subway's 2 + 1 entries for 19. "@/sub" and
    // "@/su" both match sub and subway, giving Skipped=4. Started inside sub, the count is 2 + 2 +
    // 2 + 1 = 7 entries.
    const std::vector<Case> cases{
        {"no trailing slash also bypasses a sibling with that prefix",
         {"@/sub"},
         "@/",
         "Items_Found=12 Dir=2 Files=12 Entries=16 Denied=0 Skipped=2",
         {}},
        {"a trailing slash bypasses the directory alone",
         {"@/sub/"},
         "@/",
         "Items_Found=13 Dir=2 Files=13 Entries=19 Denied=0 Skipped=1",
         {"subway/train.txt"}},
        {"other letter case bypasses nothing",
         {"@/SUB"},
         "@/",
         "Items_Found=15 Dir=3 Files=15 Entries=26 Denied=0 Skipped=0",
         {"sub/deep.txt", "sub/inner/deeper.dat", "subway/train.txt"}},
        {"every matching line counts",
         {"@/sub", "@/su"},
         "@/",
         "Items_Found=12 Dir=2 Files=12 Entries=16 Denied=0 Skipped=4",
         {}},
        {"a start directory in the skip list is scanned whole",
         {"@/sub"},
         "@/sub",
         "Items_Found=2 Dir=1 Files=2 Entries=7 Denied=0 Skipped=0",
         {"sub/deep.txt", "sub/inner/deeper.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"scan", "--no-volume"};
        for (const std::string& skip : c.skips) {
            // Each skip line goes as its own --skip option, with "@/" turned into the root.
            args.insert(args.end(), {"--skip", tree.expand(skip)});
        }
        args.push_back(tree.expand(c.start));
        CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(countersOf(run.err), c.counters);
        std::vector<std::string> inside;
        for (const std::string& line : linesOf(run.out)) {
            std::size_t path = line.find(tree.root());
            std::size_t name = line.find(" | ", path);
            // Only lines whose folder goes on past the root are kept. For a top-level line, the "
            // | " sits right after the root, so it fails the strict comparison.
            if (path != std::string::npos && name > path + tree.root().size()) {
                std::string dir =
                    line.substr(path + tree.root().size(), name - path - tree.root().size());
                inside.push_back(dir +
                                 line.substr(name + 3, line.find(" | ", name + 3) - name - 3));
            }
        }
        EXPECT_EQ(inside, c.inside);
    }
}

TEST_F(OddTree, VerboseShowsTheLogAndTheClosingLineOnce) {
    // -v without --no-volume: the log lines and the closing line share standard error, and the
    // closing line must still appear only once.
    CliRun run = runCli({"scan", "-v", "--skip", tree.path("sub/"), tree.root()});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(" Scan=*.*\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" Bypassed directory in Skip list: " + tree.path("sub/") + "\n"),
              std::string::npos)
        << run.err;
    std::size_t first = run.err.find("Items_Found=");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(run.err.find("Items_Found=", first + 1), std::string::npos) << run.err;
}

TEST_F(OddTree, RelativeDirectoriesAndSkipLinesAreTakenFromTheWorkingDirectory) {
    // "sub/" and "." are resolved from the working folder. The counters match those of the skip
    // line "@/sub/" given as a full path.
    CliRun run = runCli({"scan", "--no-volume", "--skip", "sub/", "."}, tree.root());

    EXPECT_EQ(countersOf(run.err), "Items_Found=13 Dir=2 Files=13 Entries=19 Denied=0 Skipped=1");
    EXPECT_NE(run.out.find(tree.expand(": |  | @/subway/ | train.txt | ")), std::string::npos);
}

TEST_F(OddTree, DoubleDashLetsADirectoryStartWithADash) {
    tree.dir("-opts");
    tree.file("-opts/inside.txt", 1, Day);

    // Without "--", "-opts" would be read as options. After it, "-opts" is a relative start
    // folder.
    CliRun run = runCli({"scan", "--no-volume", "--", "-opts"}, tree.root());

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, tree.expand(": |  | @/-opts/ | inside.txt | 1 | 2021-06-01 08:00\n"));
}

TEST_F(OddTree, DirAllListsTheTopFolderOnlyWhateverTheMask) {
    // Worked counters: 14 = the 12 top-level files and links + sub + subway, although "*.log"
    // matches only gamma.log. Entries=16 counts only the top folder, and nothing below it is
    // listed.
    CliRun run = runCli({"scan", "--no-volume", "--dir-all", "--dirs", "-m", "*.log", tree.root()});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(countersOf(run.err), "Items_Found=14 Dir=2 Files=14 Entries=16 Denied=0 Skipped=0");
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], tree.expand(". |  | @/ | sub | 0 | 2019-09-09 09:09"));
    EXPECT_EQ(lines[1], tree.expand(". |  | @/ | subway | 0 | 2019-09-09 09:09"));
    EXPECT_EQ(run.out.find("deep.txt"), std::string::npos);
}

TEST_F(PlainTree, MasksAndMatchOptionsSelectByName) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> expected;
    };
    // The listing order ignores case, and ".profile" comes first. Files in subfolders follow the
    // top-level files.
    const std::vector<std::string> everyFile{
        ".profile",          "alpha.txt", "archive.tar.gz", "Beta.TXT",  "gamma.log",
        "notes.md",          "README",    "img/a.jpg",      "img/b.png", "report/Annual_REPORT.pdf",
        "report/summary.txt"};
    const std::vector<Case> cases{
        {"default *.* takes every file, dotless too", {}, everyFile},
        {"extension mask", {"-m", "*.txt"}, {"alpha.txt", "Beta.TXT", "report/summary.txt"}},
        {"wildcards ignore case even with --case",
         {"--case", "-m", "*.txt"},
         {"alpha.txt", "Beta.TXT", "report/summary.txt"}},
        {"substring ignoring case", {"-m", "report"}, {"report/Annual_REPORT.pdf"}},
        {"substring with --case", {"--case", "-m", "report"}, {}},
        {"colon makes a whole-name wildcard",
         {"--case", "-m", ":annual_report.PDF"},
         {"report/Annual_REPORT.pdf"}},
        {"trailing comma takes everything", {"-m", "*.txt,"}, everyFile},
        {"blank and comma separated masks", {"-m", "*.md , *.log"}, {"gamma.log", "notes.md"}},
        {"not *.* keeps dotless names", {"--not", "-m", "*.*"}, {"README"}},
        {"and of two extensions finds nothing", {"--and", "-m", "*.jpg *.png"}, {}},
        {"or of two extensions", {"--or", "-m", "*.jpg *.png"}, {"img/a.jpg", "img/b.png"}},
        {"not of two masks",
         {"--not", "-m", "*.txt *.md"},
         {".profile", "archive.tar.gz", "gamma.log", "README", "img/a.jpg", "img/b.png",
          "report/Annual_REPORT.pdf"}},
        {"regex is a search",
         {"--regex", "--case", "-m", "^a"},
         {"alpha.txt", "archive.tar.gz", "img/a.jpg"}},
        {"regex *.* means everything", {"--regex", "-m", "*.*"}, everyFile},
        {"name without extension", {"--match", "name", "-m", "*.tar"}, {"archive.tar.gz"}},
        {"dot file has an empty name", {"--match", "name", "--not", "-m", "?*"}, {".profile"}},
        {"path alone", {"--match", "path", "-m", "*/img/*"}, {"img/a.jpg", "img/b.png"}},
        {"directories put the path into the subject",
         {"--dirs", "-m", "*/report/*"},
         {"report/Annual_REPORT.pdf", "report/summary.txt"}},
        {"directories only", {"--dirs", "--no-files"}, {"img", "report"}},
        {"no recursion",
         {"--no-recurse"},
         {".profile", "alpha.txt", "archive.tar.gz", "Beta.TXT", "gamma.log", "notes.md",
          "README"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliRun run = scan(c.options);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(hitsOf(tree, run.out), c.expected);
    }
}

TEST_F(PlainTree, AttributesAndSizesFilter) {
    // 0444 makes "notes.md" read-only. ".profile" is the hidden entry, going by the cases below.
    tree.chmod("notes.md", 0444);
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> expected;
    };
    // Worked sizes: "1K" to "1k" keeps only the 1024-byte file, whatever the unit's case. 1024B to
    // 2048b is inclusive at both ends and leaves out the 1023-byte archive. A bare "2" means 2
    // kilobytes, or 2048 bytes, which takes gamma.log, a.jpg and the 3000-byte PDF.
    const std::vector<Case> cases{
        {"hidden", {"--attr", "hidden"}, {".profile"}},
        {"read-only", {"--attr", "readonly"}, {"notes.md"}},
        {"hidden or read-only", {"--attr", "hidden,readonly"}, {".profile", "notes.md"}},
        {"normal",
         {"--attr", "normal", "--no-recurse"},
         {"alpha.txt", "archive.tar.gz", "Beta.TXT", "gamma.log", "README"}},
        {"exactly one kilobyte", {"--min", "1K", "--max", "1k"}, {"Beta.TXT"}},
        {"bytes bounds are inclusive",
         {"--min", "1024B", "--max", "2048b"},
         {"Beta.TXT", "gamma.log", "notes.md"}},
        {"empty files", {"--max", "0B"}, {"README"}},
        {"kilobytes when no unit",
         {"--min", "2"},
         {"gamma.log", "img/a.jpg", "report/Annual_REPORT.pdf"}},
        {"megabytes", {"--min", "1M"}, {"img/a.jpg"}},
        {"gigabytes", {"--min", "1G"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliRun run = scan(c.options);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(hitsOf(tree, run.out), c.expected);
    }
}

TEST(Layouts, OrderFieldsAndLinesByTheLayout) {
    Tree tree;
    tree.file("b.png", 10, "2021-01-02 03:04:05");
    tree.file("a.jpg", 2000000, "2020-05-06 07:08:09");
    tree.dir("zdir");
    tree.file("zdir/inside", 3000, Day);
    // The folder is stamped after "inside" is created in it, so its time stays at 2019.
    tree.stamp("zdir", "2019-01-01 00:00:00");

    struct Case {
        std::string layout;
        std::string expected;
    };
    // P gives path then name, and F puts the path last. S starts with the size padded to twelve
    // digits and sorts by it (0, 10, 2000000). D starts with the date and sorts by it.
    const std::vector<Case> cases{
        {"P",
         ". |  | @/ | zdir | 0 | 2019-01-01 00:00\n"
         ": |  | @/ | a.jpg | 2000000 | 2020-05-06 07:08\n"
         ": |  | @/ | b.png | 10 | 2021-01-02 03:04\n"},
        {"F",
         ". |  | zdir | 0 | 2019-01-01 00:00 | @/\n"
         ": |  | a.jpg | 2000000 | 2020-05-06 07:08 | @/\n"
         ": |  | b.png | 10 | 2021-01-02 03:04 | @/\n"},
        {"S",
         ". |  | 000000000000 | @/ | zdir | 2019-01-01 00:00\n"
         ": |  | 000000000010 | @/ | b.png | 2021-01-02 03:04\n"
         ": |  | 000002000000 | @/ | a.jpg | 2020-05-06 07:08\n"},
        {"D",
         ". |  | 2019-01-01 00:00 | @/ | zdir | 0\n"
         ": |  | 2020-05-06 07:08 | @/ | a.jpg | 2000000\n"
         ": |  | 2021-01-02 03:04 | @/ | b.png | 10\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("layout " + c.layout);
        CliRun run = runCli(
            {"scan", "--no-volume", "--dirs", "--no-recurse", "--layout", c.layout, tree.root()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, tree.expand(c.expected));
    }

    // "-" writes the lines of P in the order the file system lists the entries.
    CliRun unsorted =
        runCli({"scan", "--no-volume", "--dirs", "--no-recurse", "--layout", "-", tree.root()});
    // Both sides are sorted, so only the set of lines is compared and not their order.
    std::vector<std::string> lines = linesOf(unsorted.out);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, linesOf(tree.expand(cases[0].expected)));

    // Directory totals in kilobytes, rounded: 3000 bytes are 3.
    CliRun sized = runCli(
        {"scan", "--no-volume", "--dirs", "--no-files", "--no-recurse", "--dir-size", tree.root()});
    EXPECT_EQ(sized.out, tree.expand(". |  | @/ | zdir | 3 | 2019-01-01 00:00\n"));

    // Without --no-volume the second field names the volume ("unknown" when it has no label).
    CliRun withVolume = runCli({"scan", "--no-recurse", tree.root()});
    // With a volume field present, the text after ": | " does not start with " | " at once.
    std::string first = linesOf(withVolume.out).at(0);
    EXPECT_EQ(first.substr(0, 4), ": | ");
    EXPECT_NE(first.substr(4, 3), " | ") << first;
}

TEST(ItemLimit, LimitGivesExactlyThatManyLines) {
    Tree tree;
    buildPlainTree(tree);
    // Eleven is the number of files in the plain tree, so the last case reaches every hit. The
    // closing line's Files= must equal the limit each time.
    for (const char* limit : {"1", "3", "11"}) {
        SCOPED_TRACE(limit);
        CliRun run = runCli({"scan", "--limit", limit, tree.root()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(linesOf(run.out).size(), std::stoul(limit));
        EXPECT_NE(countersOf(run.err).find(std::string(" Files=") + limit + " "),
                  std::string::npos);
    }
}

TEST(StartDirectories, SeveralAreScannedInTheOrderGivenAndAMissingOneIsReported) {
    Tree tree;
    buildPlainTree(tree);

    // The missing folder is reported with a trailing '/' but still exits 0. The others are scanned
    // in the order given, and only the first four characters after the root are compared, because
    // layout "-" leaves the order within a folder open.
    CliRun run = runCli({"scan", "--no-volume", "--layout", "-", tree.path("report"),
                         tree.path("missing"), tree.path("img")});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("Path not found: " + tree.path("missing/")), std::string::npos)
        << run.err;
    std::vector<std::string> hits;
    for (const std::string& line : linesOf(run.out)) {
        hits.push_back(line.substr(line.find(tree.root()) + tree.root().size(), 4));
    }
    EXPECT_EQ(hits, (std::vector<std::string>{"repo", "repo", "img/", "img/"}));
}

TEST(StartDirectories, ThisPCScansTheMountedVolumes) {
    // --dir-all keeps to the top folders of each volume, and at least one line must come from the
    // root volume "/".
    CliRun run = runCli({"scan", "--no-volume", "--dir-all", "--dirs", "This PC"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(". |  | / | "), std::string::npos) << "the root volume's folders";
}

TEST(Errors, BadArgumentsExitTwoWithAReason) {
    Tree tree;
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const std::string dir = tree.root();
    // Every row exits 2 with an empty standard output and the "--help" hint. Some values are
    // rejected for their form: 2021-02-29 is not a date, 24:00 is not a time of day, and
    // "12:00:00.5" lacks the three-digit milliseconds. A limit of 0 is rejected as well.
    const std::vector<Case> cases{
        {{}, "A subcommand is required"},
        {{"list", dir}, "A subcommand is required"},
        {{"scan"}, "DIR is required"},
        {{"scan", ""}, "DIR: an empty path names nothing"},
        {{"scan", "--bogus", dir}, "The following argument was not expected: --bogus"},
        {{"scan", "-x", dir}, "The following argument was not expected: -x"},
        {{"scan", dir, "-m"}, "--mask: 1 required TEXT missing"},
        {{"scan", "--dirs=yes", dir}, "dirs was given a disallowed flag override"},
        {{"scan", "--stats", dir}, "--stats requires --out"},
        {{"scan", "--layout", "X", dir}, "--layout 'X'"},
        {{"scan", "--min", "1X", dir}, "--min '1X'"},
        {{"scan", "--max", "1234567890", dir}, "--max '1234567890'"},
        {{"scan", "--max", "K", dir}, "--max 'K'"},
        {{"scan", "--modified-from", "2021-02-29", dir}, "no such date"},
        {{"scan", "--created-to", "21-02-01", dir}, "yyyy-mm-dd"},
        {{"scan", "--modified-time-to", "24:00", dir}, "no such time of day"},
        {{"scan", "--created-time-from", "12:00:00.5", dir}, "hh:mm:ss.zzz"},
        {{"scan", "--attr", "big", dir}, "--attr 'big'"},
        {{"scan", "--match", "full", dir}, "--match 'full'"},
        {{"scan", "--limit", "0", dir}, "--limit '0'"},
        {{"scan", "--skip", "", dir}, "--skip ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Run with --help for more information."), std::string::npos)
            << run.err;
    }
}

TEST(Errors, InvalidMaskOrExpressionEndsTheScanWithExitTwo) {
    Tree tree;
    tree.file("full/a.txt", 1, Day);
    tree.dir("empty");
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    // A bad mask or expression ends the run with exit 2 and no output. The outer loop shows this
    // happens whether the folder is full, empty or missing.
    const std::vector<Case> cases{
        {{"-m", "*[5"}, "'*[5' is an invalid mask at ("},
        {{"-m", "*.txt *[]"}, "'*[]' is an invalid mask at ("},
        {{"--regex", "-m", "a("}, "Invalid regular expression 'a(': "},
    };
    // Whatever the folder holds, or when it is not there at all.
    for (const char* dir : {"full", "empty", "missing"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(dir) + " " + c.options.back());
            std::vector<std::string> args{"scan"};
            args.insert(args.end(), c.options.begin(), c.options.end());
            args.push_back(tree.path(dir));
            CliRun run = runCli(args);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_FALSE(run.err.empty());
        }
    }
}

TEST(Help, ListsEveryOptionAndExitsZero) {
    CliRun run = runCli({"scan", "--help"});

    EXPECT_EQ(run.exitCode, 0);
    // Each scan option must be named in the help text printed on standard output.
    for (const char* option : {"--mask",
                               "--or",
                               "--and",
                               "--not",
                               "--case",
                               "--regex",
                               "--dirs",
                               "--no-files",
                               "--no-recurse",
                               "--dir-all",
                               "--match",
                               "--attr",
                               "--min",
                               "--max",
                               "--modified-from",
                               "--modified-to",
                               "--created-from",
                               "--created-to",
                               "--modified-time-from",
                               "--modified-time-to",
                               "--created-time-from",
                               "--created-time-to",
                               "--layout",
                               "--no-volume",
                               "--dir-size",
                               "--skip",
                               "--limit"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace kestrix::e2e
