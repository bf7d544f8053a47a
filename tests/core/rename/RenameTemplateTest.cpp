/*
 * Checks that renameFromTemplate builds a path from a file's folder, a name template, a sequence
 * number and injected sources. It also checks that genCRC32 and genMD5 hash only regular files.
 * Each test fills a TestSources with scripted random draws and, where needed, a fixed clock, then
 * passes its sources member along, so random, date and digest tokens give repeatable results.
 * Table rows cover number runs, name and extension splitting, and literal dollar text, while the
 * later tests hash real temporary files.
 */
#include "core/rename/RenameTemplate.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "RenameFixture.h"
#include "TempTree.h"

namespace kestrix {
namespace {

using fixture::TempTree;
using fixture::TestSources;
using fixture::writeFile;

// One table row: name becomes the gtest suffix through the lambda that ends the instantiation, and
// attr, fromFile, templateText and number go to renameFromTemplate in that order.
struct TemplateCase {
    const char* name;
    const char* attr;
    std::string fromFile;
    std::string templateText;
    std::int64_t number;
    std::string expected;
};

class TemplateTableTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateTableTest, Expands) {
    const TemplateCase& c = GetParam();
    TestSources t;
    // Every row gets the same scripted draw, so the row with a random token has one fixed expected
    // digest.
    t.random.numbers = {12345};
    EXPECT_EQ(renameFromTemplate(c.attr, c.fromFile, c.templateText, c.number, t.sources),
              c.expected);
}

// In these rows each "#" run becomes the number, zero-padded to the run's length but never cut,
// and "*" is the name before the last dot, with that extension added back after the template. A
// "$" that does not start a whole known token stays literal, as "$c" and "$cr" show. With "." as
// attr, the whole name keeps its dots and no extension is added.
INSTANTIATE_TEST_SUITE_P(
    Rules, TemplateTableTest,
    ::testing::Values(
        TemplateCase{"RunPaddedToItsLength", ":", "/pics/a.jpg", "IMG_###", 7, "/pics/IMG_007.jpg"},
        TemplateCase{"LongerNumberNotCut", ":", "/pics/a.jpg", "IMG_###", 1234,
                     "/pics/IMG_1234.jpg"},
        TemplateCase{"EachRunPaddedToItsOwnLength", ":", "/x/a.txt", "##x#", 5, "/x/05x5.txt"},
        TemplateCase{"DirectoryKeepsItsDotsAndGetsNoExtension", ".", "/data/photos.old", "*_##", 3,
                     "/data/photos.old_03"},
        TemplateCase{"OnlyTheLastExtension", ":", "/x/arc.tar.gz", "*", 1, "/x/arc.tar.gz"},
        TemplateCase{"NameWithoutDot", ":", "/x/README", "*_#", 1, "/x/README_1"},
        TemplateCase{"DotFileIsAllExtension", ":", "/x/.bashrc", "*#", 2, "/x/2.bashrc"},
        TemplateCase{"DateTokensInEitherCase", ":", "/x/a.txt", "$Y-$m-$D_*", 1,
                     "/x/2024-03-05_a.txt"},
        TemplateCase{"MonthBeforeOtherText", ":", "/x/a.txt", "$mdx", 1, "/x/03dx.txt"},
        TemplateCase{"DollarStartingNoToken", ":", "/x/a.txt", "a$b", 1, "/x/a$b.txt"},
        TemplateCase{"DollarThenC", ":", "/x/a.txt", "$c", 1, "/x/$c.txt"},
        TemplateCase{"TokenCutShortByTheEnd", ":", "/x/a.txt", "$cr", 1, "/x/$cr.txt"},
        TemplateCase{"TrailingDollar", ":", "/x/a.txt", "a$", 1, "/x/a$.txt"},
        TemplateCase{"RandomIsMd5OfTheDigits", ":", "/x/a.txt", "$RnD", 1,
                     "/x/827CCB0EEA8A706C4C34A16891F84E7B.txt"},
        TemplateCase{"MissingFileCrc", ":", "/nonexistent/a.txt", "$crc", 1,
                     "/nonexistent/ CRC32 failed .txt"},
        TemplateCase{"MissingFileMd5", ":", "/nonexistent/a.txt", "$Md5", 1,
                     "/nonexistent/*** MD5 failed ***.txt"},
        TemplateCase{"EmptyTemplateIsTheFolder", ":", "/x/a.txt", "", 1, "/x/"},
        TemplateCase{"LiteralsKeepTheirCaseAndBytes", ":", "/x/a.txt", "\xC3\xA9-\xFF Z", 1,
                     "/x/\xC3\xA9-\xFF Z.txt"},
        TemplateCase{"HostileNameIsOrdinary", ":", "/x/-a | b\n'\".txt", "*_#", 9,
                     "/x/-a | b\n'\"_9.txt"},
        TemplateCase{"InvalidUtf8Name", ":", "/x/\xFF\xFE.txt", "[*]", 1, "/x/[\xFF\xFE].txt"}),
    [](const auto& row) { return std::string(row.param.name); });

// Digest tokens match in any letter case and give upper-case hex of the file's bytes; the empty
// file shows the CRC still written as eight digits.
TEST(RenameTemplateTest, DigestsReadTheFilesContent) {
    TempTree tree;
    writeFile(tree.path("digits.txt"), "123456789");
    tree.file("empty.dat");
    TestSources t;
    const auto expand = [&](const std::string& file, const std::string& templateText) {
        return renameFromTemplate(":", tree.path(file), templateText, 1, t.sources);
    };
    EXPECT_EQ(expand("digits.txt", "$crc"), tree.path("CBF43926.txt"));
    EXPECT_EQ(expand("digits.txt", "$MD5"), tree.path("25F9E794323B453885F5181F1B624D0B.txt"));
    EXPECT_EQ(expand("empty.dat", "$CRC"), tree.path("00000000.dat"));
    EXPECT_EQ(expand("empty.dat", "$md5"), tree.path("D41D8CD98F00B204E9800998ECF8427E.dat"));
}

// For a folder and for a symbolic link, the helpers return their failure text in place of a
// digest.
TEST(RenameTemplateTest, DigestsRefuseWhatIsNoRegularFile) {
    TempTree tree;
    tree.dir("folder");
    writeFile(tree.path("real.txt"), "123456789");
    ASSERT_EQ(::symlink("real.txt", tree.path("link.txt").c_str()), 0);
    TestSources t;
    EXPECT_EQ(genCRC32(t.fs, tree.path("folder")), " CRC32 failed ");
    EXPECT_EQ(genMD5(t.fs, tree.path("folder")), "*** MD5 failed ***");
    // A link is never followed, not even to hash what it leads to.
    EXPECT_EQ(genCRC32(t.fs, tree.path("link.txt")), " CRC32 failed ");
}

// The sixth argument names the file whose bytes are hashed, while "*" still comes from the
// provisional path.
TEST(RenameTemplateTest, DigestsCanReadAnotherFileThanTheNamedOne) {
    TempTree tree;
    writeFile(tree.path("old.txt"), "123456789");
    TestSources t;
    // The provisional name does not exist yet: the item's own file is hashed.
    EXPECT_EQ(
        renameFromTemplate(":", tree.path("NEW.txt"), "*-$crc", 1, t.sources, tree.path("old.txt")),
        tree.path("NEW-CBF43926.txt"));
}

// Once the clock is marked invalid, a template with a date token gives TemplateError, but a
// number-only template still expands.
TEST(RenameTemplateTest, DateTokensReadTheClockEachTime) {
    TestSources t;
    EXPECT_EQ(renameFromTemplate(":", "/x/a.txt", "$d$M$y", 1, t.sources), "/x/05032024.txt");
    t.clock.fixed.valid = false;  // no local date to be had
    EXPECT_EQ(renameFromTemplate(":", "/x/a.txt", "$d", 1, t.sources), TemplateError);
    EXPECT_EQ(renameFromTemplate(":", "/x/a.txt", "#", 1, t.sources), "/x/1.txt");
}

// The scripted draws 1 and 2 come out as two different digests in that order, so each "$rnd" takes
// its own draw; the name has no dot, so no extension follows.
TEST(RenameTemplateTest, EachRandomTokenDrawsAgain) {
    TestSources t;
    t.random.numbers = {1, 2};
    EXPECT_EQ(renameFromTemplate(":", "/x/a", "$rnd $rnd", 1, t.sources),
              "/x/C4CA4238A0B923820DCC509A6F75849B C81E728D9D4C2F636F067F89CC14862C");
}

// The generator is checked over 1000 draws, each of which must lie in 0 to 2147483646.
TEST(RenameTemplateTest, ProgramRandomStaysInRange) {
    ClockSeededRandom random;
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t n = random.next();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 2147483646);
    }
}

}  // namespace
}  // namespace kestrix
