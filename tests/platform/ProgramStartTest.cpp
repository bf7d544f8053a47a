#include "platform/ProgramStart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "TempTree.h"

namespace kestrix {
namespace {

// A program that writes its arguments, each ended by a NUL byte, to `out` beside it.
std::string recordingProgram(const fixture::TempTree& tree) {
    const std::string program = tree.path("record");
    std::ofstream(program) << "#!/bin/sh\nout=\"$(dirname \"$0\")/out\"\n"
                              "printf '%s\\0' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
    chmod(program.c_str(), 0755);
    return program;
}

// What the started program wrote, once it has (it runs on its own, so the test waits a while).
std::string awaitOutput(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(nothing written)";
}

TEST(ProgramStartTest, EveryArgumentArrivesAsItsExactBytes) {
    fixture::TempTree tree;
    const std::string program = recordingProgram(tree);
    const std::string hostile = "-a | b\n\"q\" 'x' $(rm) \xff.txt";
    ASSERT_TRUE(startDetachedProgram(program, {hostile, ""}));
    EXPECT_EQ(awaitOutput(tree.path("out")), hostile + '\0' + '\0');
}

TEST(ProgramStartTest, AProgramThatCannotRunIsReported) {
    fixture::TempTree tree;
    tree.file("not-executable");
    EXPECT_FALSE(startDetachedProgram(tree.path("missing"), {}));
    EXPECT_FALSE(startDetachedProgram(tree.path("not-executable"), {}));
}

TEST(ProgramStartTest, FileUrlsKeepEveryByte) {
    EXPECT_EQ(fileUrl("/d/a b.txt"), "file:///d/a%20b.txt");
    EXPECT_EQ(fileUrl("/d/#%?\xff"), "file:///d/%23%25%3F%FF");
    EXPECT_EQ(fileUrl("/d/\xc3\xa9-_.~"), "file:///d/%C3%A9-_.~");
}

}  // namespace
}  // namespace kestrix
