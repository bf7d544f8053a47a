/*
 * Checks readTextPreview, which fills a string with at most a byte limit of a file's start and
 * cuts back to the last line end when the limit falls inside a line. Anything that cannot be read
 * makes it return false and leave the string empty. The string is preset to "left over" in each
 * case, so the tests also show it is replaced rather than appended to.
 */
#include "core/preview/TextPreview.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "TempTree.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using fixture::TempTree;

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct CutCase {
    const char* name;
    std::string content;
    std::size_t limit;
    std::string shown;
};

TEST(TextPreviewTest, ReadsAtMostTheLimitAndEndsAtALineEnd) {
    // "one\ntwo\nthree\n" with limit 6 reads "one\ntw" and cuts back to "one\n". "abcdefgh" with
    // limit 4 has no line end, so "abcd" stays. A file exactly at the limit is kept whole even
    // though its last line has no end. Bytes are passed through unchanged.
    const CutCase cases[] = {
        {"whole file", "one\ntwo\n", 100, "one\ntwo\n"},
        {"last line without end", "one\ntwo", 100, "one\ntwo"},
        {"cut inside the second line", "one\ntwo\nthree\n", 6, "one\n"},
        {"cut inside a line that has no end", "abcdefgh", 4, "abcd"},
        {"exactly the limit", "ab\ncd", 5, "ab\ncd"},
        {"empty file", "", 10, ""},
        {"bytes of any kind", std::string("a\0\xff\r\nb", 6), 100, std::string("a\0\xff\r\nb", 6)},
    };
    TempTree tree;
    PosixFileSystem fs;
    for (const CutCase& c : cases) {
        // The same file name is rewritten for each case, and the stream's binary mode keeps every
        // byte as written.
        write(tree.path("f"), c.content);
        std::string text = "left over";
        EXPECT_TRUE(readTextPreview(fs, tree.path("f"), text, c.limit)) << c.name;
        EXPECT_EQ(text, c.shown) << c.name;
    }
}

TEST(TextPreviewTest, WhatCannotBeReadShowsNothing) {
    TempTree tree;
    tree.dir("folder");
    // Opening a FIFO for reading blocks until a writer appears, so this case would hang if the
    // preview opened it. mkfifo returns 0 on success.
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0600), 0);  // refused, never waited on
    PosixFileSystem fs;
    for (const char* name : {"folder", "fifo", "missing"}) {
        std::string text = "left over";
        EXPECT_FALSE(readTextPreview(fs, tree.path(name), text)) << name;
        EXPECT_EQ(text, "") << name;
    }
}

}  // namespace
}  // namespace kestrix
