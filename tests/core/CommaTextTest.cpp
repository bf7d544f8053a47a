/*
 * Parameterized test of splitCommaText. Each CommaCase pairs an input text with the list of masks
 * it must split into, and its name also names the generated test.
 */
#include "core/scan/CommaText.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

struct CommaCase {
    const char* name;
    const char* text;
    std::vector<std::string> masks;
};

class CommaTextTest : public ::testing::TestWithParam<CommaCase> {};

TEST_P(CommaTextTest, SplitsIntoMasks) {
    EXPECT_EQ(splitCommaText(GetParam().text), GetParam().masks);
}

// Blanks and commas both separate masks, and blanks around a comma count as one separator. A comma
// with nothing after it, or two commas together, gives an empty mask. Quotes keep blanks and
// commas inside one mask, a doubled quote stands for one quote, and an unclosed quote runs to the
// end. Empty or blank-only text gives no masks at all.
INSTANTIATE_TEST_SUITE_P(
    Rules, CommaTextTest,
    ::testing::Values(
        CommaCase{"Blanks", "*.txt *.doc", {"*.txt", "*.doc"}},
        CommaCase{"Comma", "*.txt,*.doc", {"*.txt", "*.doc"}},
        CommaCase{"CommaWithBlanks", "*.txt , *.doc", {"*.txt", "*.doc"}},
        CommaCase{"LeadingAndTrailingBlanks", "  \t*.txt  ", {"*.txt"}},
        CommaCase{"TrailingCommaAddsEmptyMask", "*.txt,", {"*.txt", ""}},
        CommaCase{"TwoCommasGiveEmptyMask", "a,,b", {"a", "", "b"}},
        CommaCase{"QuotedMaskKeepsBlanksAndCommas", "\"my file, old\" x", {"my file, old", "x"}},
        CommaCase{"DoubledQuoteStandsForOne", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
        CommaCase{"UnclosedQuoteRunsToTheEnd", "\"open end", {"open end"}},
        CommaCase{"Empty", "", {}}, CommaCase{"OnlyBlanks", "   ", {}},
        CommaCase{"CustomScanString",
                  "*.gif *.bmp *.jpg *.png *.tif",
                  {"*.gif", "*.bmp", "*.jpg", "*.png", "*.tif"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kestrix
