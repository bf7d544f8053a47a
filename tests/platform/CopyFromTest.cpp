// Copying from a file open for reading into a file written whole: every byte in order, in chunks
// with the pace between them, stopping when the pace says so, and nothing but regular files read.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FileBytes.h"
#include "TempTree.h"
#include "platform/ChunkCopy.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using testfiles::readFile;

using fixture::TempTree;

// Adding i / 4093 to the byte keeps the pattern from repeating every 256 bytes. Bytes 0 and 4093
// differ (0 versus 1), so a misplaced chunk changes the content.
std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 4093) & 0xFF);
    return bytes;
}

TEST(CopyFrom, CopiesEveryByteAcrossChunksWithThePaceBetween) {
    TempTree tree;
    // Two full chunks plus 12345 bytes make three chunks. The limit of size + 100 lies past the
    // end of the input, so the copy stops at end of file and returns exactly bytes.size().
    const std::string bytes = patterned(2 * ChunkBytes + 12345);
    std::ofstream(tree.path("in"), std::ios::binary) << bytes;
    PosixFileSystem fs;
    std::string error;
    auto in = fs.openForReading(tree.path("in"), error);
    ASSERT_TRUE(in) << error;
    EXPECT_EQ(in->size(), bytes.size());
    auto out = fs.openForWriting(tree.path("out"), WriteMode::Create, TextEncoding::Utf8, error);
    ASSERT_TRUE(out) << error;
    // The "head" written first shows that the copied bytes land behind what was already written.
    ASSERT_TRUE(out->write("head"));
    int calls = 0;
    // The pace is called once per chunk, three times here, and a true result lets the copy go on.
    EXPECT_EQ(out->copyFrom(*in, bytes.size() + 100, [&](std::uint64_t) { return ++calls > 0; }),
              bytes.size());
    EXPECT_EQ(calls, 3);
    ASSERT_TRUE(out->commit());
    EXPECT_EQ(readFile(tree.path("out")), "head" + bytes);
}

TEST(CopyFrom, StopsWhenThePaceSaysSoAndContinuesWhereItStood) {
    TempTree tree;
    const std::string bytes = patterned(3 * ChunkBytes);
    std::ofstream(tree.path("in"), std::ios::binary) << bytes;
    PosixFileSystem fs;
    std::string error;
    auto in = fs.openForReading(tree.path("in"), error);
    auto out = fs.openForWriting(tree.path("out"), WriteMode::Create, TextEncoding::Utf8, error);
    ASSERT_TRUE(in && out) << error;
    // A pace that returns false stops the copy after the first chunk. The next copyFrom picks up
    // at ChunkBytes, and a null pace copies the remaining two chunks without stopping.
    EXPECT_EQ(out->copyFrom(*in, bytes.size(), [](std::uint64_t) { return false; }), ChunkBytes);
    EXPECT_EQ(out->copyFrom(*in, bytes.size(), nullptr), 2 * ChunkBytes);
    ASSERT_TRUE(out->commit());
    EXPECT_EQ(readFile(tree.path("out")), bytes);
}

// Append mode keeps the existing "old" and writes the copied bytes after it.
TEST(CopyFrom, AppendsBehindTheOldContent) {
    TempTree tree;
    std::ofstream(tree.path("in"), std::ios::binary) << "new";
    std::ofstream(tree.path("out"), std::ios::binary) << "old";
    PosixFileSystem fs;
    std::string error;
    auto in = fs.openForReading(tree.path("in"), error);
    auto out = fs.openForWriting(tree.path("out"), WriteMode::Append, TextEncoding::Utf8, error);
    ASSERT_TRUE(in && out) << error;
    EXPECT_EQ(out->copyFrom(*in, 3, nullptr), 3u);
    ASSERT_TRUE(out->commit());
    EXPECT_EQ(readFile(tree.path("out")), "oldnew");
}

// A FIFO, a directory, a symlink even to a regular file, and a missing path are each refused with
// a non-empty error. The character device /dev/null is refused too.
TEST(OpenForReading, RefusesAtOnceWhatIsNoRegularFile) {
    TempTree tree;
    tree.file("file", 10);
    tree.dir("folder");
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("file", tree.path("link").c_str()), 0);
    PosixFileSystem fs;
    for (const char* name : {"fifo", "folder", "link", "missing"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(fs.openForReading(tree.path(name), error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_TRUE(fs.openForReading("/dev/null", error) == nullptr);
}

// Hard links, symlinks, and paths with "." or ".." all give the same identity as the file they
// reach. A different file gives another identity, and a missing path gives an empty result.
TEST(Identity, IsOneForEveryPathToAFile) {
    TempTree tree;
    tree.file("dir/file", 1);
    tree.file("other", 1);
    ASSERT_EQ(::link(tree.path("dir/file").c_str(), tree.path("hard").c_str()), 0);
    ASSERT_EQ(::symlink("dir/file", tree.path("soft").c_str()), 0);
    PosixFileSystem fs;
    const auto file = fs.identity(tree.path("dir/file"));
    ASSERT_TRUE(file);
    EXPECT_EQ(fs.identity(tree.path("hard")), file);
    EXPECT_EQ(fs.identity(tree.path("soft")), file);
    EXPECT_EQ(fs.identity(tree.path("dir/../dir/./file")), file);
    EXPECT_NE(fs.identity(tree.path("other")), file);
    EXPECT_FALSE(fs.identity(tree.path("missing")));
}

}  // namespace
}  // namespace kestrix
