// Split and join on the real file system: part names and counts, split then join giving the same
// bytes, the output that is one of the inputs refused by name and as a file, what is no regular
// file refused without waiting, and a join that fills the disk leaving nothing behind.

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileBytes.h"
#include "SmallDisk.h"
#include "TempTree.h"
#include "core/fileops/JoinFiles.h"
#include "core/fileops/SplitFile.h"
#include "core/fileops/SplitJoinNames.h"
#include "platform/ChunkCopy.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using testfiles::readFile;
using testfiles::writeFile;

using fixture::SmallDisk;
using fixture::TempTree;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The bytes vary with position, starting 0, 7, 14, and so on. The i / 251 term shifts the
// sequence, so it does not repeat every 256 bytes: byte 251 is (1757 + 1) & 0xFF = 222. A
// misplaced part therefore shows up as different bytes.
std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// This replace callback always refuses. It is used where no part should exist beforehand.
const auto allowNothing = [](const std::vector<std::string>&) { return false; };

TEST(SplitJoinNames, PutTheNumberOrJoinedBeforeTheExtension) {
    // ".joined" and the part number go before the last extension of the file name only. A dot in a
    // folder name such as "/d.x" is not taken as an extension. Numbers are padded to 6 digits and
    // written in full beyond that, as 1234567 shows.
    EXPECT_EQ(joinedName("/d/a.txt"), "/d/a.joined.txt");
    EXPECT_EQ(joinedName("/d/data"), "/d/data.joined");
    EXPECT_EQ(joinedName("/d.x/data"), "/d.x/data.joined");
    EXPECT_EQ(partName("/v/film.avi", 1), "/v/film.000001.avi");
    EXPECT_EQ(partName("/v/film.tar.gz", 2), "/v/film.tar.000002.gz");
    EXPECT_EQ(partName("/v/data", 12), "/v/data.000012");
    EXPECT_EQ(partName("/v/data", 1234567), "/v/data.1234567");
}

TEST(Split, WritesNumberedPartsAndCountsThem) {
    TempTree tree;
    const std::string bytes = patterned(2500);
    writeFile(tree.path("f.bin"), bytes);
    PosixFileSystem fs;
    // 2500 bytes in parts of 1024 give 1024 + 1024 + 452, so three parts, and the last one holds
    // the bytes from 2048 on.
    const SplitJoinResult result = splitFile(fs, tree.path("f.bin"), 1024, allowNothing, nullptr);
    ASSERT_EQ(result.outcome, SplitJoinOutcome::Done) << ::testing::PrintToString(result.messages);
    EXPECT_THAT(result.parts, ElementsAre(tree.path("f.000001.bin"), tree.path("f.000002.bin"),
                                          tree.path("f.000003.bin")));
    EXPECT_EQ(readFile(tree.path("f.000001.bin")), bytes.substr(0, 1024));
    EXPECT_EQ(readFile(tree.path("f.000003.bin")), bytes.substr(2048));
    EXPECT_EQ(result.counts.filesRead, 1u);
    EXPECT_EQ(result.counts.filesWritten, 3u);
    EXPECT_EQ(result.counts.bytesRead, 2500u);
    EXPECT_EQ(result.counts.bytesWritten, 2500u);
}

// Sizes on and around part boundaries, an empty file, a part size larger than the file.
TEST(SplitJoin, JoiningThePartsGivesTheSameBytes) {
    struct Case {
        std::size_t size;
        std::size_t expectedParts;
    };
    // An empty file still gives one part, 1024 bytes give one part and 1025 give two. 5000 bytes
    // give 4 × 1024 + 904, so five parts.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{1023, 1}, Case{1024, 1}, Case{1025, 2},
                         Case{2048, 2}, Case{2049, 3}, Case{5000, 5}}) {
        SCOPED_TRACE(c.size);
        TempTree tree;
        const std::string bytes = patterned(c.size);
        writeFile(tree.path("src"), bytes);
        PosixFileSystem fs;
        const SplitJoinResult split = splitFile(fs, tree.path("src"), 1024, allowNothing, nullptr);
        ASSERT_EQ(split.outcome, SplitJoinOutcome::Done);
        EXPECT_EQ(split.parts.size(), c.expectedParts);
        // Joining the parts in the order the split returned them must rebuild the original bytes,
        // with one output file and one read per part.
        const SplitJoinResult join =
            joinFiles(fs, split.parts, tree.path("joined"), WriteMode::Create, nullptr);
        ASSERT_EQ(join.outcome, SplitJoinOutcome::Done) << ::testing::PrintToString(join.messages);
        EXPECT_EQ(join.counts.filesRead, c.expectedParts);
        EXPECT_EQ(join.counts.bytesWritten, c.size);
        EXPECT_EQ(join.counts.filesWritten, 1u);
        EXPECT_EQ(readFile(tree.path("joined")), bytes);
    }
}

TEST(Split, AsksBeforeReplacingPartsThatAreThereAndLeavesThemWhenRefused) {
    TempTree tree;
    writeFile(tree.path("f.bin"), patterned(3000));
    writeFile(tree.path("f.000002.bin"), "another file's part");
    PosixFileSystem fs;
    std::vector<std::string> asked;
    const auto refuse = [&](const std::vector<std::string>& existing) {
        asked = existing;
        return false;
    };
    // Existing parts are listed before anything is written. Refusing leaves the other file's part
    // untouched and writes no part 1.
    EXPECT_EQ(splitFile(fs, tree.path("f.bin"), 1024, refuse, nullptr).outcome,
              SplitJoinOutcome::Refused);
    EXPECT_THAT(asked, ElementsAre(tree.path("f.000002.bin")));
    EXPECT_EQ(readFile(tree.path("f.000002.bin")), "another file's part");
    EXPECT_FALSE(fs.exists(tree.path("f.000001.bin")));

    const auto allow = [](const std::vector<std::string>&) { return true; };
    // Once allowed, part 2 is overwritten with bytes 1024 to 2047.
    EXPECT_EQ(splitFile(fs, tree.path("f.bin"), 1024, allow, nullptr).outcome,
              SplitJoinOutcome::Done);
    EXPECT_EQ(readFile(tree.path("f.000002.bin")), patterned(3000).substr(1024, 1024));
}

TEST(Split, StoppedKeepsTheWholePartsWritten) {
    TempTree tree;
    writeFile(tree.path("f"), patterned(4000));
    PosixFileSystem fs;
    int ticks = 0;
    // The progress callback returns true on its first two calls and false on the third (3 < 3),
    // which stops the split. The file has no extension, so its parts are named "f.000002" and so
    // on.
    const SplitJoinResult result = splitFile(fs, tree.path("f"), 1024, allowNothing,
                                             [&](const SplitJoinCounts&) { return ++ticks < 3; });
    EXPECT_EQ(result.outcome, SplitJoinOutcome::Stopped);
    // The stop came with the second part's last chunk: that part is whole and stays.
    EXPECT_EQ(result.parts.size(), 2u);
    EXPECT_TRUE(fs.exists(tree.path("f.000002")));
    EXPECT_FALSE(fs.exists(tree.path("f.000003")));
}

TEST(Join, KeepsTheOrderGivenAndAppendsOrReplaces) {
    TempTree tree;
    writeFile(tree.path("a.txt"), "AAA");
    writeFile(tree.path("b.txt"), "BB");
    writeFile(tree.path("out"), "old-");
    PosixFileSystem fs;
    const std::vector<std::string> ba{tree.path("b.txt"), tree.path("a.txt")};
    // Create refuses an output that already exists and leaves it as it was. Append adds after
    // "old-" in the given order, b then a. Replace drops the old content.
    EXPECT_EQ(joinFiles(fs, ba, tree.path("out"), WriteMode::Create, nullptr).outcome,
              SplitJoinOutcome::Refused);
    EXPECT_EQ(readFile(tree.path("out")), "old-");
    EXPECT_EQ(joinFiles(fs, ba, tree.path("out"), WriteMode::Append, nullptr).outcome,
              SplitJoinOutcome::Done);
    EXPECT_EQ(readFile(tree.path("out")), "old-BBAAA");
    EXPECT_EQ(joinFiles(fs, ba, tree.path("out"), WriteMode::Replace, nullptr).outcome,
              SplitJoinOutcome::Done);
    EXPECT_EQ(readFile(tree.path("out")), "BBAAA");
}

// By name, through a hard link, through a second path and through a link to the file.
TEST(Join, RefusesAnOutputThatIsOneOfTheInputs) {
    TempTree tree;
    tree.dir("sub");
    writeFile(tree.path("a"), "AAA");
    writeFile(tree.path("b"), "BB");
    ASSERT_EQ(::link(tree.path("a").c_str(), tree.path("hard").c_str()), 0);
    ASSERT_EQ(::symlink("a", tree.path("soft").c_str()), 0);
    PosixFileSystem fs;
    const std::vector<std::string> inputs{tree.path("a"), tree.path("b")};
    // The same file is reached by name, through a hard link (the same inode), through a path with
    // "..", and through a symbolic link. Every form is refused in both modes with
    // JoinSameAsOutputText, and "a" keeps its bytes.
    for (const std::string& output :
         {tree.path("a"), tree.path("hard"), tree.path("sub/../a"), tree.path("soft")}) {
        SCOPED_TRACE(output);
        for (WriteMode mode : {WriteMode::Replace, WriteMode::Append}) {
            const SplitJoinResult result = joinFiles(fs, inputs, output, mode, nullptr);
            EXPECT_EQ(result.outcome, SplitJoinOutcome::Refused);
            EXPECT_THAT(result.messages, ElementsAre(JoinSameAsOutputText));
            EXPECT_EQ(readFile(tree.path("a")), "AAA");
        }
    }
}

TEST(SplitJoin, RefuseAFifoWithoutWaiting) {
    TempTree tree;
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0600), 0);
    writeFile(tree.path("a"), "A");
    PosixFileSystem fs;
    // Opening a FIFO that has no writer would block, so these calls returning at all shows the
    // refusal comes first. A FIFO as a split source or a join input fails, and no output is left.
    // A FIFO as the output of an append is refused.
    EXPECT_EQ(splitFile(fs, tree.path("fifo"), 1024, allowNothing, nullptr).outcome,
              SplitJoinOutcome::Failed);
    const SplitJoinResult join = joinFiles(fs, {tree.path("a"), tree.path("fifo")},
                                           tree.path("out"), WriteMode::Create, nullptr);
    EXPECT_EQ(join.outcome, SplitJoinOutcome::Failed);
    EXPECT_FALSE(fs.exists(tree.path("out")));
    EXPECT_EQ(
        joinFiles(fs, {tree.path("a")}, tree.path("fifo"), WriteMode::Append, nullptr).outcome,
        SplitJoinOutcome::Refused);
}

TEST(Join, FillingTheDiskLeavesNoOutputAndTheInputsIntact) {
    // The two inputs take 190 KiB of the 256 KiB disk, so a 190 KiB joined copy cannot fit beside
    // them. The failure must leave only a and b in the root, with no partial output.
    SmallDisk disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    const std::string a = patterned(100 * 1024), b = patterned(90 * 1024);
    disk.write("a", a);
    disk.write("b", b);
    PosixFileSystem fs;
    const SplitJoinResult result = joinFiles(fs, {disk.path("a"), disk.path("b")}, disk.path("out"),
                                             WriteMode::Create, nullptr);
    EXPECT_EQ(result.outcome, SplitJoinOutcome::Failed);
    EXPECT_THAT(result.messages, ElementsAre(::testing::StartsWith("Cannot write: ")));
    EXPECT_EQ(disk.read("a"), a);
    EXPECT_EQ(disk.read("b"), b);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(disk.root()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("a", "b"));
}

TEST(Join, StoppedBetweenInputsKeepsThoseJoinedAndInsideOneKeepsNothing) {
    TempTree tree;
    writeFile(tree.path("a"), "AAA");
    writeFile(tree.path("b"), "BB");
    PosixFileSystem fs;
    const SplitJoinResult between =
        joinFiles(fs, {tree.path("a"), tree.path("b")}, tree.path("out"), WriteMode::Create,
                  [](const SplitJoinCounts& c) { return c.filesRead == 0; });
    EXPECT_EQ(between.outcome, SplitJoinOutcome::Stopped);
    EXPECT_EQ(readFile(tree.path("out")), "AAA");

    // One byte more than ChunkBytes means the input cannot be read in one chunk of that size. A
    // callback that stops at once ends the join inside this input, and no "out2" is left.
    writeFile(tree.path("big"), patterned(ChunkBytes + 1));
    const SplitJoinResult inside =
        joinFiles(fs, {tree.path("big"), tree.path("b")}, tree.path("out2"), WriteMode::Create,
                  [](const SplitJoinCounts&) { return false; });
    EXPECT_EQ(inside.outcome, SplitJoinOutcome::Stopped);
    EXPECT_FALSE(fs.exists(tree.path("out2")));
}

}  // namespace
}  // namespace kestrix
