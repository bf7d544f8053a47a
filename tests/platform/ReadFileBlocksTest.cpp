/*
 * Checks PosixFileSystem::readFileBlocks on real files in a TempTree. The fixture's read helper
 * joins every block the callback receives into one string and counts the calls, so a test can
 * compare the bytes and see how often it was called back. The tests require whole content in
 * order, no block at all for an empty file, and an immediate refusal with a reason for anything
 * that is not a regular file. A callback that returns false must end the reading as a failure.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "TempTree.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using fixture::TempTree;

class ReadFileBlocksTest : public ::testing::Test {
protected:
    // Reads `relative` whole; false with the reason in `error` when it is refused.
    bool read(const std::string& relative, std::string& content, int& blocks) {
        // These are reset before each read, so a refused read, which must make no call, shows zero
        // blocks and no content left from an earlier file.
        content.clear();
        blocks = 0;
        return fs.readFileBlocks(
            tree.path(relative),
            [&](std::string_view block) {
                content += block;
                ++blocks;
                // Returning true asks for the next block; TheBlockCallbackCanStopTheReading shows
                // that false ends the read with an error.
                return true;
            },
            error);
    }

    TempTree tree;
    PosixFileSystem fs;
    std::string error;
};

TEST_F(ReadFileBlocksTest, GivesTheContentInOrder) {
    std::string written;
    // About 2.5 MB of numbers is large enough that the reader must call back more than once, which
    // EXPECT_GT below requires.
    for (int i = 0; written.size() < 2'500'000; ++i)
        written += std::to_string(i) + ',';
    std::ofstream(tree.path("numbers"), std::ios::binary) << written;
    tree.file("empty");
    std::string content;
    int blocks = 0;
    ASSERT_TRUE(read("numbers", content, blocks)) << error;
    EXPECT_GT(blocks, 1);
    EXPECT_EQ(content, written);
    ASSERT_TRUE(read("empty", content, blocks)) << error;
    EXPECT_EQ(blocks, 0);
}

TEST_F(ReadFileBlocksTest, RefusesWhatIsNoRegularFileAtOnce) {
    tree.dir("folder");
    tree.file("target", 10);
    ASSERT_EQ(::symlink("target", tree.path("link").c_str()), 0);
    // Nobody writes to it: a reader that waited for a writer would hang here.
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0644), 0);
    std::string content;
    int blocks = 0;
    for (const char* refused : {"folder", "link", "fifo", "missing"}) {
        SCOPED_TRACE(refused);
        error.clear();
        EXPECT_FALSE(read(refused, content, blocks));
        EXPECT_EQ(blocks, 0);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(ReadFileBlocksTest, TheBlockCallbackCanStopTheReading) {
    tree.file("big", 3 * 1024 * 1024);
    int blocks = 0;
    const bool read = fs.readFileBlocks(
        tree.path("big"),
        [&](std::string_view) {
            ++blocks;
            return false;
        },
        error);
    EXPECT_FALSE(read);
    EXPECT_EQ(blocks, 1);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace kestrix
