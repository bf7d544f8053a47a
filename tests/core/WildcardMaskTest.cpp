/*
 * Checks WildcardMask matching and its error reports with two parameterised tables. Each MatchCase
 * row gives a mask, a text and the expected result. Each InvalidCase row gives a mask that must
 * report itself invalid and throw ScanError with the exact message when matched. Rows are named
 * after their name field, so each row becomes a named test. The last test shows that thirty star
 * groups are still accepted.
 */
#include "core/scan/WildcardMask.h"

#include <gtest/gtest.h>

#include "core/scan/ScanError.h"

namespace kestrix {
namespace {

// One table row; name becomes the test's name, and the mask must match the whole text for matches
// to hold.
struct MatchCase {
    const char* name;
    const char* mask;
    const char* text;
    bool matches;
};

class WildcardMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildcardMatchTest, Matches) {
    const MatchCase& c = GetParam();
    // A fresh mask is built for each row, so no state carries over between rows.
    EXPECT_EQ(WildcardMask(c.mask).matches(c.text), c.matches) << c.mask << " vs " << c.text;
}

// The rows cover these rules. The whole text must match. A ? is one UTF-8 character or one invalid
// byte, and a ? after stars may match nothing. Case folding applies to ASCII only. Sets take
// ranges, ! negation and a trailing literal dash. An invalid byte is never a set member. A star
// backtracks: in "xabyabab" the first "ab" is not where "*ab*ab" stops.
INSTANTIATE_TEST_SUITE_P(
    Rules, WildcardMatchTest,
    ::testing::Values(MatchCase{"StarMatchesRun", "*.txt", "notes.txt", true},
                      MatchCase{"StarMatchesNothing", "a*b", "ab", true},
                      MatchCase{"WholeTextMustMatch", "*.txt", "notes.txt.bak", false},
                      MatchCase{"StarDotStarNeedsDot", "*.*", "README", false},
                      MatchCase{"QuestionIsOneCharacter", "a?c", "abc", true},
                      MatchCase{"QuestionNeedsOneCharacter", "a?c", "ac", false},
                      MatchCase{"QuestionAfterStarIgnored", "a*?", "a", true},
                      MatchCase{"QuestionAfterStarsIgnored", "a**?", "a", true},
                      MatchCase{"QuestionIsOneUtf8Character", "?", "\xC3\xA9", true},
                      MatchCase{"AsciiCaseFolded", "REPORT.PDF", "report.pdf", true},
                      MatchCase{"NonAsciiCaseExact", "\xC3\x89", "\xC3\xA9", false},  // É vs é
                      MatchCase{"SetMember", "[abc].txt", "b.txt", true},
                      MatchCase{"SetNonMember", "[abc].txt", "d.txt", false},
                      MatchCase{"SetRange", "file[0-9]", "file7", true},
                      MatchCase{"SetRangeCaseFolded", "[a-c]x", "Bx", true},
                      MatchCase{"NegatedSet", "[!0-9]*", "x1", true},
                      MatchCase{"NegatedSetRejects", "[!0-9]*", "1x", false},
                      MatchCase{"SetTrailingDashLiteral", "[a-]", "-", true},
                      MatchCase{"InvalidByteIsOneCharacter", "a?b",
                                "a\xFF"
                                "b",
                                true},
                      MatchCase{"InvalidByteNeverInSet", "[\xFF]", "\xFF", false},
                      MatchCase{"BacktrackingStar", "*ab*ab", "xabyabab", true}),
    [](const auto& row) { return std::string(row.param.name); });

struct InvalidCase {
    const char* name;
    const char* mask;
    const char* message;
};

class WildcardInvalidTest : public ::testing::TestWithParam<InvalidCase> {};

// valid() already reports the fault after construction, but the error is raised only by matches.
TEST_P(WildcardInvalidTest, RaisesWhenMatched) {
    const WildcardMask mask(GetParam().mask);
    EXPECT_FALSE(mask.valid());
    try {
        mask.matches("anything");
        FAIL() << "no error raised";
    } catch (const ScanError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// Positions count from 1: the '[' of "ab[cd" is 3rd, the ']' of "a[]" is 3rd and the '-' of "[-z]"
// is 2nd. The long mask is 30 "*a" pairs plus a star, 61 characters, and the error points at that
// 31st star.
INSTANTIATE_TEST_SUITE_P(
    Rules, WildcardInvalidTest,
    ::testing::Values(InvalidCase{"UnclosedSet", "ab[cd", "'ab[cd' is an invalid mask at (3)"},
                      InvalidCase{"EmptySet", "a[]", "'a[]' is an invalid mask at (3)"},
                      InvalidCase{"RangeWithoutStart", "[-z]", "'[-z]' is an invalid mask at (2)"},
                      InvalidCase{
                          "MoreThanThirtyStarGroups",
                          "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*",
                          "'*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*' is an "
                          "invalid mask at (61)"}),
    [](const auto& row) { return std::string(row.param.name); });

// Thirty "*a" pairs without a trailing star, 60 characters, is the largest number of star groups
// allowed.
TEST(WildcardMaskTest, ThirtyStarGroupsAreAllowed) {
    EXPECT_TRUE(
        WildcardMask("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a").valid());
}

}  // namespace
}  // namespace kestrix
