// kestrix-cli --out: the output file written as "Scan to File" writes it, the whole-list save
// with statistics, the file modes and the option presets.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "CliHarness.h"
#include "SmallDisk.h"
#include "TestLocale.h"

namespace kestrix::e2e {
namespace {

constexpr const char* Day = "2021-06-01 08:00:00";

// Reads the whole file as raw bytes. It returns an empty string when the file cannot be opened, so
// a file that was never written compares equal to an empty one.
std::string readFile(const std::string& path) {
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return bytes;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

class CliOutputFile : public ::testing::Test {
protected:
    CliOutputFile() {
        // One name holds a quote and a comma, for the CSV quoting. Another holds a byte that is
        // not UTF-8, to show that it is copied unchanged.
        tree.file("t/a.txt", 5, Day);
        tree.file("t/q\"uote, x.txt", 7, Day);
        tree.file("t/bad\xff.txt", 9, Day);
        // The output file lies beside "t" and not inside it, so the scan never lists its own
        // output.
        out = tree.path("out.txt");
    }
    CliRun scan(std::vector<std::string> options) {
        // --out and its path come first, the caller's options follow, and the scanned folder "t"
        // is always the last argument.
        std::vector<std::string> args{"scan", "--no-volume", "--out", out};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(tree.path("t"));
        return runCli(args);
    }

    Tree tree;
    std::string out;
};

TEST_F(CliOutputFile, StreamsEveryHitByteExactWithoutStatistics) {
    // Without the statistics, hits go to the file as they are found and standard output stays
    // empty.
    const CliRun run = scan({"--no-header"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string t = tree.path("t/");
    // In the order of the walk: compare as a set of lines.
    std::string written = readFile(out);
    // Each expected line is removed from the written text once, and the rest must then be empty.
    // This rules out extra and repeated lines whatever the walk's order. The lines show the
    // default separator, a tab with a blank on each side, and CRLF endings.
    for (const std::string& line : {": \t " + t + "a.txt \t 5 \t 2021-06-01 08:00\r\n",
                                    ": \t " + t + "q\"uote, x.txt \t 7 \t 2021-06-01 08:00\r\n",
                                    ": \t " + t + "bad\xff.txt \t 9 \t 2021-06-01 08:00\r\n"}) {
        const auto at = written.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        written.erase(at, line.size());
    }
    EXPECT_EQ(written, "");
    // The closing line still goes to standard error. Here it reads Items_Found=0 beside Files=3.
    EXPECT_NE(run.err.find("Items_Found=0 Dir=0 Files=3 "), std::string::npos) << run.err;
}

// Scanned with --no-volume, the rows hold four fields: so does the title line.
TEST_F(CliOutputFile, CsvPresetQuotesAndDoublesQuotes) {
    ASSERT_EQ(scan({"--csv", "--layout", "P"}).exitCode, 0);
    const std::string written = readFile(out);
    // The title line must end at the first CRLF with exactly these four quoted names.
    EXPECT_EQ(written.substr(0, written.find("\r\n")), R"("Attr","Path/Filename","Size","Date")");
    // The quote inside the name is doubled, and the comma stays inside the quoted field.
    EXPECT_NE(written.find("\"" + tree.path("t/") + "q\"\"uote, x.txt\",\"7\""), std::string::npos);
}

TEST_F(CliOutputFile, StatsSavesTheSortedListWithItsStatistics) {
    // --stats saves the list sorted by path: "a.txt", then "bad...", then "q...". The fields are
    // path and size, separated by " ; ". Statistics lines begin with ';' and follow after a line
    // holding only ";  ".
    const CliRun run = scan({"--stats", "--fields", "path,size", "--delimiter", "Semicolon"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string written = readFile(out);
    const std::string t = tree.path("t/");
    EXPECT_NE(written.find(";  - Kestrix Version 1.3.5 -- "), std::string::npos);
    EXPECT_NE(written.find(t + "a.txt ; 5\r\n" + t + "bad\xff.txt ; 9\r\n" + t +
                           "q\"uote, x.txt ; 7\r\n;  \r\n;  Total number 3\r\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("; Smallest name " + t + "a.txt\r\n"), std::string::npos);
}

// The header's date and the statistics' figures as the user's locale writes them.
TEST_F(CliOutputFile, HeaderAndStatisticsFollowTheLocale) {
    // The German locale is built under its own LOCPATH. When it cannot be made, the test is
    // skipped and not failed.
    const fixture::MadeLocale& german = fixture::madeLocale("de_DE", "UTF-8");
    if (!german.problem.empty())
        GTEST_SKIP() << german.problem;
    // Worked numbers: 1234567 + 5 = 1234572 bytes, or about 1205.64 KiB, which is written as
    // "1.206". The largest, 1234567 / 1024 = 1205.6318, becomes "1.205,632", and the smallest, 5 /
    // 1024 = 0.0049, becomes "0,005". Both use the dot for thousands and the comma for decimals.
    tree.file("big/large.bin", 1234567, Day);
    tree.file("big/small.bin", 5, Day);
    const CliRun run = runCli({"scan", "--no-volume", "--out", out, "--stats", tree.path("big")},
                              {}, {"LOCPATH=" + german.locPath, "LC_ALL=" + german.name});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string written = readFile(out);
    // The save date must take the day.month.year form of this locale.
    EXPECT_TRUE(std::regex_search(
        written,
        std::regex(";  - File saved on: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\r\n")))
        << written;
    EXPECT_NE(written.find(";  Total number 2\r\n;    Total size 1.206 Kbytes\r\n"
                           "; Smallest size 0,005 Kbytes\r\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find(";  Largest size 1.205,632 Kbytes\r\n"), std::string::npos) << written;
}

TEST_F(CliOutputFile, ExistingFileNeedsAppendOrReplace) {
    // The first run writes only sizes and no header, so its length is the same on every run
    // against this tree.
    ASSERT_EQ(scan({"--no-header", "--fields", "size"}).exitCode, 0);
    const std::string first = readFile(out);

    // Without --append or --replace, an existing output file makes the run exit 2 with "exists"
    // and leaves the file byte for byte as it was.
    const CliRun refused = scan({});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("exists"), std::string::npos);
    EXPECT_EQ(readFile(out), first);

    ASSERT_EQ(scan({"--no-header", "--fields", "size", "--append"}).exitCode, 0);
    // --append adds a second copy after the first.
    EXPECT_EQ(readFile(out), first + first);

    ASSERT_EQ(scan({"--no-header", "--fields", "size", "--replace"}).exitCode, 0);
    // --replace writes the file anew, so its length falls back to one run's worth.
    EXPECT_EQ(readFile(out).size(), first.size());
}

TEST_F(CliOutputFile, UnwritableFileAndBadOptions) {
    // The folder "missing" does not exist, so the file cannot be opened. That is a failure while
    // running, with exit 1, not a bad argument.
    out = tree.path("missing/out.txt");
    const CliRun run = scan({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Cannot open: " + out), std::string::npos);

    // --stats without --out, and --out with the field list "name", are both refused as bad
    // arguments with exit 2.
    EXPECT_EQ(runCli({"scan", "--stats", tree.path("t")}).exitCode, 2);
    EXPECT_EQ(runCli({"scan", "--out", out, "--fields", "name", tree.path("t")}).exitCode, 2);
}

TEST_F(CliOutputFile, AFailedWriteFailsTheCommand) {
    // SmallDisk supplies a small mounted file system, which fill() then fills up. Where it cannot
    // be mounted, the test is skipped.
    fixture::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    disk.fill();
    // There are three failures: saving the whole list with --stats, streaming each hit as it is
    // found, and opening /dev/full for appending. In all three cases the three hits end up on
    // standard output.
    const struct {
        const char* name;
        std::string out;
        std::vector<std::string> options;
        std::string says;
        std::size_t printed;  // hits the file does not hold, on standard output instead
    } cases[] = {
        {"whole list", disk.path("out.txt"), {"--stats"}, "Cannot write: ", 3},
        {"every hit as found", disk.path("out.txt"), {}, "Cannot write: ", 3},
        {"a device", "/dev/full", {"--stats", "--append"}, "Cannot open: ", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        out = c.out;
        std::vector<std::string> options = c.options;
        // --verbose is added to every case, and the test then requires that standard error reports
        // neither Saved=3 nor Saved_Items=3.
        options.push_back("--verbose");
        const CliRun run = scan(options);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.says + out), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Saved=3"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Saved_Items=3"), std::string::npos) << run.err;
        // One line feed per hit: "printed" is the number of hits that went to standard output
        // because the file could not take them.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), std::ptrdiff_t(c.printed))
            << run.out;
    }
}

}  // namespace
}  // namespace kestrix::e2e
