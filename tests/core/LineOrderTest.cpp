#include "core/scan/LineOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "core/base/Text.h"

namespace kestrix {
namespace {

TEST(LineOrderTest, FoldedWordsFoldOnlyAsciiLetters) {
    struct Row {
        std::string_view line;
        std::size_t offset;
        std::uint64_t word;
    };
    using namespace std::string_view_literals;
    const Row rows[] = {
        {"abcdefgh", 0, 0x4142434445464748u},
        {"xyz`{@[_", 0, 0x58595A607B405B5Fu},  // the neighbours of the letters stay
        {"\xe1\xfa\xc1\x80\xff"
         "aZ!",
         0, 0xE1FAC180FF415A21u},           // 0xE1 is 'a' | 0x80
        {"..abc", 2, 0x4142430000000000u},  // past the end counts as 0
        {"ab\0c"sv, 0, 0x4142004300000000u},
        {"", 0, 0},
        {"0123456789", 4, 0x3435363738390000u},
    };
    for (const Row& row : rows)
        EXPECT_EQ(foldedWordAt(row.line, row.offset), row.word) << row.line;
}

TEST(LineOrderTest, FoldedCommonPrefix) {
    EXPECT_EQ(foldedCommonPrefix("Hello World", "HELLO world!"), 11u);
    EXPECT_EQ(foldedCommonPrefix("abc", "abd"), 2u);
    EXPECT_EQ(foldedCommonPrefix("", "abc"), 0u);
    EXPECT_EQ(foldedCommonPrefix("a\xe1", "A\xc1"), 1u);  // bytes of 0x80 and up never fold
    EXPECT_EQ(foldedCommonPrefix("[", "{"), 0u);
    const std::string longA(100, 'a'), longB = std::string(100, 'A') + "x";
    EXPECT_EQ(foldedCommonPrefix(longA, longB, 40), 100u);
}

// Lines of folders whose paths go on well past 16 bytes, with names that differ only in case,
// are prefixes of each other, hold bytes around the letters, of 0x80 and up and NUL, or are
// equal: the order must be that of comparing line by line (equal lines as given), and what each
// shares with the one before must be exact, for the merge counts on it.
TEST(LineOrderTest, SortedOrderMatchesTheLineComparison) {
    using namespace std::string_literals;
    const std::string folders[] = {"/a/", "/a/a long folder name past sixteen bytes/",
                                   "/A/A LONG FOLDER NAME PAST SIXTEEN BYTES/", "/a/b/",
                                   "/a/a long folder name past sixteen bytes/deeper still/"};
    const std::string pieces[] = {"a",    "A",    "b",    "_",   "[",   "`", "{",
                                  "\xe1", "\xc1", "\xff", "\0"s, " | ", "1", "name"};
    std::mt19937 random(5);
    for (const std::size_t shared : {std::size_t{0}, std::size_t{7}}) {
        std::vector<std::string> lines;
        for (int i = 0; i < 4000; ++i) {
            std::string line = ": |  | " + folders[random() % std::size(folders)] + " | ";
            for (auto n = random() % 5; n > 0; --n)
                line += pieces[random() % std::size(pieces)];
            lines.push_back(line);
        }
        lines.push_back(": |  | ");  // ends where the prefix every line shares ends
        std::vector<std::size_t> expected(lines.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
            return compareIgnoreAsciiCase(lines[a], lines[b]) < 0;
        });

        const std::vector<std::string_view> views(lines.begin(), lines.end());
        const SortedLines sorted = sortedOrder(views.data(), views.size(), shared);
        ASSERT_EQ(sorted.order, expected);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string& before = lines[sorted.order[i - 1]];
            const std::string& line = lines[sorted.order[i]];
            ASSERT_EQ(sorted.common[i], foldedCommonPrefix(before, line))
                << "line " << i << " [" << before << "] [" << line << "]";
        }
    }
}

}  // namespace
}  // namespace kestrix
