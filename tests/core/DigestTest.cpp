/*
 * Checks that Digest gives the same CRC-32, MD5 and SHA-256 text whether it is fed in pieces or
 * whole, and that reading its hex text does not end it. It also checks that digestFile reads a
 * file larger than one block, can be stopped through its callback, and reports a missing file.
 */
#include "core/base/Digest.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempTree.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using fixture::TempTree;

TEST(DigestTest, PiecesGiveTheDigestOfTheWhole) {
    Digest crc(DigestKind::Crc32);
    Digest md5(DigestKind::Md5);
    // Before any update, each digest shows its value for empty input, written in upper-case hex.
    EXPECT_EQ(crc.hexText(), "00000000");
    EXPECT_EQ(md5.hexText(), "D41D8CD98F00B204E9800998ECF8427E");
    // The empty piece in the middle must change nothing; the pieces join to "123456789".
    for (const char* piece : {"1234", "", "56789"}) {
        crc.update(piece);
        md5.update(piece);
    }
    EXPECT_EQ(crc.hexText(), "CBF43926");
    EXPECT_EQ(md5.hexText(), "25F9E794323B453885F5181F1B624D0B");
    // Reading the text midway leaves the digest going on.
    md5.update("0");
    EXPECT_EQ(md5.hexText(), md5Text("1234567890"));
    EXPECT_EQ(md5Text("1234567890"), "E807F1FCF82D132F9BB018CA6738A19F");
}

TEST(DigestTest, Sha256OfKnownTexts) {
    Digest sha(DigestKind::Sha256);
    EXPECT_EQ(sha.hexText(), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    sha.update("a");
    sha.update("bc");
    EXPECT_EQ(sha.hexText(), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
}

TEST(DigestTest, FileDigestCanBeStoppedBetweenBlocks) {
    TempTree tree;
    // More than one block of the file system's reading.
    const std::string content(3 * 1024 * 1024 + 7, 'k');
    std::ofstream(tree.path("big.bin"), std::ios::binary) << content;
    PosixFileSystem fs;
    std::string error;
    Digest whole(DigestKind::Crc32);
    whole.update(content);
    // Reading the file must give the same CRC as feeding its whole content at once.
    EXPECT_EQ(digestFile(fs, tree.path("big.bin"), DigestKind::Crc32, error), whole.hexText());

    int asked = 0;
    // The callback says to stop the first time it is asked, so a single call proves the digest
    // ends at the first check.
    const auto stopAtOnce = [&asked] {
        ++asked;
        return false;
    };
    EXPECT_FALSE(digestFile(fs, tree.path("big.bin"), DigestKind::Md5, error, stopAtOnce));
    EXPECT_EQ(asked, 1);
    // A stopped digest gives no result and leaves an error text behind.
    EXPECT_FALSE(error.empty());

    error.clear();
    EXPECT_FALSE(digestFile(fs, tree.path("missing"), DigestKind::Md5, error));
    // A missing file's error is the system's message for a nonexistent path.
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace kestrix
