/*
 * Tests EntryMatcher, which compiles a ScanCriteria once and then decides for each entry, through
 * isHit(fullName, stat, flag), whether it is a hit. A parameterized table changes one or two
 * criteria from their defaults and checks one entry each: masks, substrings, how masks combine,
 * which parts of the name form the subject, regular expressions, attributes and size bounds.
 * Separate tests cover time-of-day and date bounds, time stamps far outside any calendar, regex
 * search on very long subjects, errors thrown when criteria are compiled, and the third isHit
 * argument.
 */
#include "core/scan/EntryMatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/scan/ScanError.h"

namespace kestrix {
namespace {

// Only attributes and size are set; every other field keeps the value EntryStat starts with.
EntryStat fileStat(std::int64_t size = 10, std::uint32_t bits = attr::Normal) {
    EntryStat s;
    s.attributes = bits;
    s.size = size;
    return s;
}

// A zero-size entry whose only attribute is the Directory bit.
EntryStat dirStat() {
    return fileStat(0, attr::Directory);
}

// One table row: a setter that changes the default criteria, the entry's full name and stat, and
// the expected isHit result.
struct HitCase {
    const char* name;
    std::function<void(ScanCriteria&)> set;
    const char* fullName;
    EntryStat stat;
    bool hit;
};

class EntryMatcherHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(EntryMatcherHitTest, DecidesHit) {
    ScanCriteria criteria;
    GetParam().set(criteria);
    // The matcher is built after the setter ran, so it compiles the changed criteria.
    const EntryMatcher matcher(criteria);
    // On failure, subjectText shows the text the matcher actually searched for this name, which
    // shows which name parts went into it.
    EXPECT_EQ(matcher.isHit(GetParam().fullName, GetParam().stat, false), GetParam().hit)
        << "subject: " << matcher.subjectText(GetParam().fullName);
}

// A setter for rows that change only the argument and how its masks combine; Or is the default.
auto arg(const char* text, Combine combine = Combine::Or) {
    return [=](ScanCriteria& c) {
        c.scanArgument = text;
        c.combine = combine;
    };
}

// With defaults, "*.*" also takes names without a dot but leaves directories out, and Not with
// "*.*" keeps only dotless names. A leading colon makes a whole-name mask, while plain text is a
// substring. A trailing comma's empty mask takes everything, whereas an empty mask between commas
// matches nothing, so the outcome rests on the other masks.
INSTANTIATE_TEST_SUITE_P(
    Rules, EntryMatcherHitTest,
    ::testing::Values(
        HitCase{"DefaultsTakeNamesWithoutDot", arg("*.*"), "/d/README", fileStat(), true},
        HitCase{"DefaultsLeaveDirectoriesOut", arg("*.*"), "/d/sub", dirStat(), false},
        HitCase{"NotStarDotStarKeepsDotless", arg("*.*", Combine::Not), "/d/README", fileStat(),
                true},
        HitCase{"NotStarDotStarDropsDotted", arg("*.*", Combine::Not), "/d/a.txt", fileStat(),
                false},
        HitCase{"SubstringIgnoringCase", arg("report"), "/d/Annual_REPORT.pdf", fileStat(), true},
        HitCase{"SubstringMatchingCase",
                [](ScanCriteria& c) {
                    // Case matters here, so the substring "report" misses "REPORT".
                    c.scanArgument = "report";
                    c.ignoreCase = false;
                },
                "/d/Annual_REPORT.pdf", fileStat(), false},
        HitCase{"ColonMakesWholeNameMask",
                [](ScanCriteria& c) {
                    // The expected hit shows that a colon mask matches "REPORT.PDF" even with
                    // ignoreCase turned off.
                    c.scanArgument = ":report.pdf";
                    c.ignoreCase = false;
                },
                "/d/REPORT.PDF", fileStat(), true},
        HitCase{"ColonMaskIsWholeName", arg(":report"), "/d/annual_report", fileStat(), false},
        HitCase{"QuoteMakesSubstring", arg("\"\"\"*\""), "/d/a\"*b", fileStat(), true},
        HitCase{"TrailingCommaSelectsAll", arg("*.txt,"), "/d/a.doc", fileStat(), true},
        HitCase{"EmptyMaskBetweenCommasIsNeverFound", arg("*.jpg,,*.png"), "/d/a.doc",
                fileStat(), false},
        HitCase{"EmptyMaskBetweenCommasLeavesOthersToOr", arg("*.jpg,,*.png"), "/d/a.png",
                fileStat(), true},
        HitCase{"EmptyMaskBetweenCommasWithNotKeepsTheRest", arg("*.jpg,,*.png", Combine::Not),
                "/d/a.doc", fileStat(), true},
        HitCase{"EmptyMaskBetweenCommasWithNotDropsMatches",
                arg("*.jpg,,*.png", Combine::Not), "/d/a.jpg", fileStat(), false},
        HitCase{"EmptyArgumentSelectsAll", arg(""), "/d/a.doc", fileStat(), true},
        HitCase{"AndOfTwoExtensionsFindsNothing", arg("*.jpg *.png", Combine::And), "/d/a.jpg",
                fileStat(), false},
        HitCase{"OrOfTwoExtensions", arg("*.jpg *.png"), "/d/a.png", fileStat(), true},
        HitCase{"AndOfTwoSubstrings", arg("ab cd", Combine::And), "/d/xabcdx", fileStat(), true},
        HitCase{"NotDropsAnyMatch", arg("*.jpg *.png", Combine::Not), "/d/a.png", fileStat(),
                false},
        HitCase{"NotKeepsNoMatch", arg("*.jpg *.png", Combine::Not), "/d/a.gif", fileStat(), true},
        HitCase{"NameWithoutExtension",
                [](ScanCriteria& c) {
                    // With the extension left out, the subject of "archive.tar.gz" is
                    // "archive.tar", which the whole-name mask takes.
                    c.scanArgument = ":archive.tar";
                    c.matchExtension = false;
                },
                "/d/archive.tar.gz", fileStat(), true},
        HitCase{"DotNameWithoutExtensionIsEmpty",
                [](ScanCriteria& c) {
                    // For ".profile" the name without its extension is empty, and ":" is an empty
                    // whole-name mask, so the leading dot counts as the start of the extension.
                    c.scanArgument = ":";
                    c.matchExtension = false;
                },
                "/d/.profile", fileStat(), true},
        HitCase{"DirectoriesAddThePathToTheSubject",
                [](ScanCriteria& c) {
                    c.scanArgument = "*/photos/*";
                    c.includeDirectories = true;
                },
                "/home/me/photos/a.jpg", fileStat(), true},
        HitCase{"PathOffLeavesThePathOut", arg("*/photos/*"), "/home/me/photos/a.jpg",
                fileStat(), false},
        HitCase{"DotEntriesNeverHit",
                [](ScanCriteria& c) { c.includeDirectories = true; }, "/d/..", dirStat(), false},
        HitCase{"FilenamesOff",
                [](ScanCriteria& c) { c.includeFilenames = false; }, "/d/a.txt", fileStat(),
                false},
        HitCase{"RegexSearchesAnywhere",
                [](ScanCriteria& c) {
                    // An expression is searched for anywhere in the subject: "o[0-9]" finds "o7"
                    // inside "photo7.jpg".
                    c.scanArgument = "o[0-9]";
                    c.regularExpression = true;
                },
                "/d/photo7.jpg", fileStat(), true},
        HitCase{"RegexIgnoringCase",
                [](ScanCriteria& c) {
                    // "^photo" takes "PHOTO.jpg" because ignoring case stays on for expressions as
                    // well.
                    c.scanArgument = "^photo";
                    c.regularExpression = true;
                },
                "/d/PHOTO.jpg", fileStat(), true},
        HitCase{"RegexOnEmptySubjectFindsNothing",
                [](ScanCriteria& c) {
                    // With both name and extension off and the path not included, the subject is
                    // empty, and that gives no hit.
                    c.regularExpression = true;
                    c.matchName = c.matchExtension = false;
                },
                "/d/a.txt", fileStat(), false},
        HitCase{"RegexDotMatchesInvalidByte",
                [](ScanCriteria& c) {
                    // The name is split into two literals so that "b" is not read as part of the
                    // hex escape; "." then matches the invalid byte, and case is ignored.
                    c.scanArgument = "^A.B$";
                    c.regularExpression = true;
                },
                "/d/a\xFF"
                "b",
                fileStat(), true},
        // Patterns that byte mode cannot hold search such names in UTF mode, where the invalid
        // byte matches nothing; they never end the scan.
        HitCase{"RegexUtfVerbOnInvalidName",
                [](ScanCriteria& c) {
                    // "^A" still finds the "a" at the start, since the invalid byte comes after
                    // it.
                    c.scanArgument = "(*UTF)^A";
                    c.regularExpression = true;
                },
                "/d/a\xFF"
                "b",
                fileStat(), true},
        HitCase{"RegexBeyondByteRangeOnInvalidName",
                [](ScanCriteria& c) {
                    // The code point above 255 never matches, but the "B$" alternative still finds
                    // the final "b".
                    c.scanArgument = "\\x{100}|B$";
                    c.regularExpression = true;
                },
                "/d/a\xFF"
                "b",
                fileStat(), true},
        HitCase{"AttributeHiddenOnly",
                [](ScanCriteria& c) {
                    // The only attribute choice left is Hidden, so only entries with the hidden
                    // bit are hits.
                    c.attrAny = c.attrNormal = c.attrArchive = c.attrSystem = c.attrReadOnly =
                        false;
                },
                "/d/.hidden", fileStat(10, attr::Hidden), true},
        HitCase{"AttributeHiddenOnlyDropsNormal",
                [](ScanCriteria& c) {
                    c.attrAny = c.attrNormal = c.attrArchive = c.attrSystem = c.attrReadOnly =
                        false;
                },
                "/d/plain", fileStat(10, attr::Normal), false},
        HitCase{"OneKilobyteExactlyKept",
                [](ScanCriteria& c) {
                    // Size bounds are text plus a unit, and both ends are inclusive: "1" KBytes is
                    // 1024 bytes, so exactly 1024 is kept.
                    c.sizeMin = {true, "1", SizeUnit::KBytes};
                    c.sizeMax = {true, "1", SizeUnit::KBytes};
                },
                "/d/a", fileStat(1024), true},
        HitCase{"OneKilobyteDropsLarger",
                [](ScanCriteria& c) {
                    // With the same bounds, one byte over 1024 is dropped.
                    c.sizeMin = {true, "1", SizeUnit::KBytes};
                    c.sizeMax = {true, "1", SizeUnit::KBytes};
                },
                "/d/a", fileStat(1025), false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(EntryMatcherTest, TimeOfDayBoundsHoldOnEveryDayToTheMillisecond) {
    ScanCriteria criteria;
    // Times of day are milliseconds since midnight: 12 * 3600 * 1000 = 43200000, which is noon for
    // both bounds.
    criteria.modifiedTimeFrom = {true, 12 * 3600 * 1000};
    criteria.modifiedTimeTo = {true, 12 * 3600 * 1000};
    const EntryMatcher matcher(criteria);

    std::tm noon{};
    noon.tm_year = 2020 - 1900;
    noon.tm_mon = 4;
    noon.tm_mday = 3;
    noon.tm_hour = 12;
    // Month 4 is May, counted from zero. The value -1 lets mktime work out daylight saving, so the
    // stamp is local noon on that day.
    noon.tm_isdst = -1;
    EntryStat s = fileStat();
    s.modified = {std::mktime(&noon), 999999};  // 12:00:00.000 and a bit
    EXPECT_TRUE(matcher.isHit("/d/a", s, false));
    s.modified.nanoseconds = 1000000;  // 12:00:00.001
    // One whole millisecond past noon is beyond the upper bound; the 999999 ns above did not reach
    // it.
    EXPECT_FALSE(matcher.isHit("/d/a", s, false));
}

TEST(EntryMatcherTest, DateBoundsCompareWholeDays) {
    ScanCriteria criteria;
    // Both bounds are the same day number, so any time on 2020-05-03 passes.
    criteria.modifiedDateFrom = {true, civilDayNumber(2020, 5, 3)};
    criteria.modifiedDateTo = {true, civilDayNumber(2020, 5, 3)};
    const EntryMatcher matcher(criteria);
    std::tm t{};
    t.tm_year = 2020 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 3;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_isdst = -1;
    EntryStat s = fileStat();
    s.modified = {std::mktime(&t), 0};
    EXPECT_TRUE(matcher.isHit("/d/a", s, false));
    t.tm_mday = 4;
    t.tm_hour = 0;
    t.tm_min = 0;
    s.modified = {std::mktime(&t), 0};
    // Midnight on the next day is a different day and falls outside.
    EXPECT_FALSE(matcher.isHit("/d/a", s, false));
}

TEST(EntryMatcherTest, FarOffTimeStampsCompareByTheirTimeValue) {
    // Years no calendar date can hold: 2^62 seconds from 1970 either way.
    constexpr std::int64_t farOff = std::int64_t{1} << 62;
    const std::int64_t year1000 = civilDayNumber(1000, 1, 1);
    struct Case {
        std::int64_t seconds;
        bool boundIsFrom;
        bool hit;
    };
    // A stamp far in the future passes a "from" bound and fails a "to" bound, and one far in the
    // past does the opposite.
    for (const Case& c : {Case{farOff, false, false}, Case{farOff, true, true},
                          Case{-farOff, false, true}, Case{-farOff, true, false}}) {
        ScanCriteria criteria;
        (c.boundIsFrom ? criteria.modifiedDateFrom : criteria.modifiedDateTo) = {true, year1000};
        EntryStat s = fileStat();
        s.modified = {c.seconds, 0};
        EXPECT_EQ(EntryMatcher(criteria).isHit("/d/a", s, false), c.hit)
            << c.seconds << (c.boundIsFrom ? " from " : " to ") << "1000-01-01";
    }
}

TEST(EntryMatcherTest, LongSubjectsAreSearchedPastTheJitStack) {
    // A frame per character: thousands of them overflow the JIT's default stack; the nested
    // groups need more than a stack sized for the subject and go to the interpreter.
    std::string deepName = "/";
    for (int i = 0; i < 500; ++i)
        deepName += "directory/";
    deepName += "bottom.txt";
    for (const char* pattern : {"(.)*bottom", "((((((((.))))))))*bottom"}) {
        ScanCriteria criteria;
        criteria.scanArgument = pattern;
        criteria.regularExpression = true;
        // Including the path makes the subject the whole 5000-plus-character name.
        criteria.matchPath = true;
        const EntryMatcher matcher(criteria);
        EXPECT_TRUE(matcher.isHit(deepName, fileStat(), false)) << pattern;
        // The first 5000 characters end inside "directory" before "bottom.txt", so the pattern
        // must search the whole long subject and report no hit rather than fail.
        EXPECT_FALSE(matcher.isHit("/d" + deepName.substr(0, 5000), fileStat(), false)) << pattern;
    }
}

TEST(EntryMatcherTest, InvalidCriteriaAreRefusedWhenCompiled) {
    // Before any entry is seen, even when the gate would stop every entry.
    const auto refused = [](const std::function<void(ScanCriteria&)>& set) {
        ScanCriteria criteria;
        // The gate is turned off for every row, so each error must come from compiling the
        // criteria.
        criteria.includeFilenames = false;
        set(criteria);
        try {
            EntryMatcher matcher(criteria);
        } catch (const ScanError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Only the bad second mask is reported, with its text in upper case; the (3) is where the
    // unclosed "[" sits, counting from 1.
    EXPECT_EQ(refused([](ScanCriteria& c) { c.scanArgument = "*.txt x*[a"; }),
              "'X*[A' is an invalid mask at (3)");
    EXPECT_EQ(refused([](ScanCriteria& c) {
                  // A size bound that is not a whole number gets the same message as a number
                  // field.
                  c.sizeMin = {true, "12a", SizeUnit::Bytes};
              }),
              "'12a' is not a valid integer value");
    EXPECT_THAT(refused([](ScanCriteria& c) {
                    c.scanArgument = "(unclosed";
                    c.regularExpression = true;
                }),
                ::testing::StartsWith("Invalid regular expression '(unclosed': "));
}

TEST(EntryMatcherTest, DirAllTakesEveryCandidate) {
    ScanCriteria criteria;
    criteria.scanArgument = "nothing-matches-this";
    const EntryMatcher matcher(criteria);
    // With the third argument true, any file is a hit even though the argument matches nothing.
    EXPECT_TRUE(matcher.isHit("/d/a.txt", fileStat(), true));
    // Directories still are not taken.
    EXPECT_FALSE(matcher.isHit("/d/sub", dirStat(), true));
}

}  // namespace
}  // namespace kestrix
