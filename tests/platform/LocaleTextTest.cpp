// Text in the locale's character set and the locale's number separators, under locales made for
// the test: a UTF-8 one with a comma for a decimal mark, and a Latin-1 one.
#include "platform/LocaleText.h"

#include <gtest/gtest.h>

#include <memory>

#include "TestLocale.h"

namespace kestrix {
namespace {

using fixture::madeLocale;
using fixture::MadeLocale;
using fixture::ScopedLocale;

class LocaleTextTest : public ::testing::Test {
protected:
    // Switches this process to the locale, or skips the test where it cannot be made.
    void use(const MadeLocale& locale) {
        if (!locale.problem.empty())
            GTEST_SKIP() << locale.problem;
        scoped_ = std::make_unique<ScopedLocale>(locale);
        ASSERT_TRUE(scoped_->active()) << locale.name;
    }

private:
    std::unique_ptr<ScopedLocale> scoped_;
};

TEST_F(LocaleTextTest, NumberSeparatorsAreTheLocalesInUtf8) {
    // The C locale names no thousands separator: the defaults stand.
    EXPECT_EQ(localeNumberSeparators().thousands, ",");
    EXPECT_EQ(localeNumberSeparators().decimal, ".");

    use(madeLocale("de_DE", "UTF-8"));
    EXPECT_EQ(localeNumberSeparators().thousands, ".");
    EXPECT_EQ(localeNumberSeparators().decimal, ",");
}

TEST_F(LocaleTextTest, Latin1NumberSeparatorsComeOutAsUtf8) {
    use(madeLocale("fr_FR", "ISO-8859-1"));
    // Latin-1 has the no-break space as the byte A0; the output file is UTF-8.
    EXPECT_EQ(localeNumberSeparators().thousands, "\xC2\xA0");
    EXPECT_EQ(localeNumberSeparators().decimal, ",");
}

TEST_F(LocaleTextTest, ALatin1FileKeepsEveryCharacter) {
    use(madeLocale("fr_FR", "ISO-8859-1"));
    struct Case {
        const char* name;
        std::string utf8;
        std::string latin1;
    };
    const Case cases[] = {
        {"held by Latin-1", "*.caf\xC3\xA9 *.txt", "*.caf\xE9 *.txt"},
        // A byte that starts no UTF-8 character (a name in the locale's own bytes) is one '?',
        // and what follows it is kept.
        {"invalid byte", "*.caf\xE9 *.txt", "*.caf? *.txt"},
        {"invalid bytes in a row",
         "a\xFF\xFE"
         "b",
         "a??b"},
        {"cut sequence at the end", "a\xE2\x86", "a??"},
        // A character Latin-1 cannot hold is one '?' for all its bytes.
        {"not in Latin-1",
         "a\xE2\x86\x92"
         "b \xF0\x9F\x98\x80 c",
         "a?b ? c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toLocaleEncoding(c.utf8), c.latin1);
    }
    EXPECT_EQ(fromLocaleEncoding("*.caf\xE9 *.txt"), "*.caf\xC3\xA9 *.txt");
}

}  // namespace
}  // namespace kestrix
