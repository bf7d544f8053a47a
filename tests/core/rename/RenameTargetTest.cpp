/*
 * Tests computeRenameTarget, which turns an item's attribute and full path, its running number and
 * a RenameRules set into a RenameTarget holding the old and new paths, the unchanged and directory
 * flags and a refusal text. Two parameterised tables drive it: one checks the new path each rule
 * group gives, the other the reason a target is refused. Further tests cover checksums read from
 * the item's file, regex errors thrown as ScanError, splitPath, and withCollisionSuffix, which
 * adds " (n)" pieces for as long as a caller-supplied predicate reports the name as taken.
 */
#include "core/rename/RenameTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RenameFixture.h"
#include "TempTree.h"
#include "TestLocale.h"
#include "core/scan/ScanError.h"

namespace kestrix {
namespace {

using fixture::madeLocale;
using fixture::ScopedLocale;
using fixture::TempTree;
using fixture::TestSources;
using fixture::writeFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Case mapping follows the process locale: the rules run under a UTF-8 one.
class UnderUtf8Locale : public ::testing::Test {
protected:
    // When the locale cannot be made the test is skipped, rather than run where case mapping would
    // give other results.
    void SetUp() override {
        const auto& locale = madeLocale("de_DE", "UTF-8");
        if (!locale.problem.empty())
            GTEST_SKIP() << locale.problem;
        // Held in a member so the locale stays in force until the fixture is destroyed at the end
        // of the test.
        scoped_ = std::make_unique<ScopedLocale>(locale);
        ASSERT_TRUE(scoped_->active());
    }

private:
    std::unique_ptr<ScopedLocale> scoped_;
};

// Sets some of the rules.
using Rules = std::function<void(RenameRules&)>;

// One row of the rules table: the item's attribute and full path, the rules to set, and the
// running number handed to computeRenameTarget.
struct RuleCase {
    const char* name;
    std::string attr;
    std::string fullPath;
    Rules rules;
    std::string expected;  // the new path; the old one when the rules leave the item unchanged
    // Only rows with "#" in a template or insert text depend on it, such as InsertIsATemplate with
    // 42.
    std::int64_t number = 1;
};

class RulesTableTest : public UnderUtf8Locale, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RulesTableTest, GivesTheNewPath) {
    const RuleCase& c = GetParam();
    RenameRules rules;
    // Rules start at their defaults, and each row changes only what its helpers set.
    c.rules(rules);
    TestSources t;
    const RenameTarget target = computeRenameTarget(c.attr, c.fullPath, c.number, rules, t.sources);
    EXPECT_EQ(target.fromPath, c.fullPath);
    EXPECT_EQ(target.toPath, c.expected);
    // unchanged must hold exactly when the row expects the old path back, and directory exactly
    // for attribute ".".
    EXPECT_EQ(target.unchanged, c.expected == c.fullPath);
    EXPECT_EQ(target.directory, c.attr == ".");
    EXPECT_THAT(target.refusal, IsEmpty());
}

// file and folder put the name under /x/; at takes a whole path so the path rules have several
// levels to use.
RuleCase file(const char* name, std::string fileName, Rules rules, std::string expected,
              std::int64_t number = 1) {
    return {name, ":", "/x/" + fileName, std::move(rules), "/x/" + expected, number};
}

RuleCase folder(const char* name, std::string dirName, Rules rules, std::string expected) {
    return {name, ".", "/x/" + dirName, std::move(rules), "/x/" + expected};
}

RuleCase at(const char* name, std::string fullPath, Rules rules, std::string expected) {
    return {name, ":", std::move(fullPath), std::move(rules), std::move(expected)};
}

// removeAfter is a 1-based start: removing(2, 3) on holiday drops l and i to give hoday, 0 or a
// start past the end removes nothing, and removing(2, 1) on a empties the base to leave .txt.
Rules removing(int count, int after) {
    return [=](RenameRules& r) {
        r.nameOperation = NameOperation::Remove;
        r.removeCount = count;
        r.removeAfter = after;
    };
}
void noRules(RenameRules&) {}
// Sets both counts so one helper serves RemoveLast, KeepLast, SwapFirst and SwapLast; SwapFirst 3
// on holiday gives iday then hol, SwapLast 3 gives day then holi.
Rules op(NameOperation operation, int count) {
    return [=](RenameRules& r) {
        r.nameOperation = operation;
        r.lastCount = r.swapCount = count;
    };
}
// at counts characters of the base: 0 is the front, 7 is the end of holiday, and 8 is past it and
// does nothing.
Rules insert(std::string text, int at) {
    return [=](RenameRules& r) {
        r.insertText = text;
        r.insertAt = at;
    };
}
// Without regex the search ignores case and replaces the first hit unless all is set; with regex
// the rows show case kept and every match replaced.
Rules find(std::string text, std::string by, bool regex = false, bool all = false) {
    return [=](RenameRules& r) {
        r.findText = text;
        r.replaceText = by;
        r.regex = regex;
        r.replaceAll = all;
    };
}
Rules path(PathOperation operation, int levels) {
    return [=](RenameRules& r) {
        r.pathOperation = operation;
        r.levels = levels;
    };
}
Rules extension(ExtensionOperation operation, std::string text) {
    return [=](RenameRules& r) {
        r.extensionOperation = operation;
        r.extensionText = text;
    };
}
Rules letterCase(CaseOperation operation) {
    return [=](RenameRules& r) { r.caseOperation = operation; };
}
Rules templated(std::string text) {
    return [=](RenameRules& r) { r.templateText = text; };
}

// Applies first, then second, so a later helper can overwrite a field the earlier one set.
Rules both(Rules first, Rules second) {
    return [=](RenameRules& r) {
        first(r);
        second(r);
    };
}
// The four switches run in the order of the SubstitutionsInOrder row: blanks made from %20, "_"
// and "." are then turned into "-" by the last one, giving a-b-c-d-e.
Rules substitutions(bool percent20, bool underscore, bool dot, bool blank) {
    return [=](RenameRules& r) {
        r.percent20IntoBlank = percent20;
        r.underscoreIntoBlank = underscore;
        r.dotIntoBlank = dot;
        r.blankIntoMinus = blank;
    };
}

// Later groups work on the name earlier ones built, as the combined rows show: RemoveLast 3 leaves
// holi before insert at 4 gives holi-, and Delete leaves arc.tar so "*#" gives arc1.tar.
// RunningNumberIsSixtyFourBits passes 4294967296, one past the largest 32-bit unsigned value, and
// expects it in full.
const RuleCase ruleCases[] = {
    file("DefaultsChangeNothing", "a.txt", noRules, "a.txt"),
    // (1) Filename: the operations see the base name only,
    // counted in characters.
    file("RemoveEmptiesTheBase", "a.txt", removing(2, 1), ".txt"),
    file("RemoveInTheMiddle", "holiday.jpg", removing(2, 3), "hoday.jpg"),
    file("RemovePastTheEndDoesNothing", "holiday.jpg", removing(2, 9), "holiday.jpg"),
    file("RemoveAtZeroDoesNothing", "holiday.jpg", removing(2, 0), "holiday.jpg"),
    file("RemoveLast", "holiday.jpg", op(NameOperation::RemoveLast, 3), "holi.jpg"),
    file("KeepLast", "holiday.jpg", op(NameOperation::KeepLast, 3), "day.jpg"),
    file("KeepLastMoreThanThereIs", "holiday.jpg", op(NameOperation::KeepLast, 99), "holiday.jpg"),
    file("SwapFirst", "holiday.jpg", op(NameOperation::SwapFirst, 3), "idayhol.jpg"),
    file("SwapLast", "holiday.jpg", op(NameOperation::SwapLast, 3), "dayholi.jpg"),
    file("CountsCharactersNotBytes", "h\xC3\xA9llo.txt", op(NameOperation::KeepLast, 4),
         "\xC3\xA9llo.txt"),
    file("InvalidByteIsOneCharacter", "ab\xFF.txt", op(NameOperation::RemoveLast, 1), "ab.txt"),
    file("InsertAtFront", "holiday.jpg", insert("X_", 0), "X_holiday.jpg"),
    file("InsertAtEnd", "holiday.jpg", insert("X_", 7), "holidayX_.jpg"),
    file("InsertBeyondEndDoesNothing", "holiday.jpg", insert("X_", 8), "holiday.jpg"),
    file("InsertIsATemplate", "holiday.jpg", insert("#_", 0), "42_holiday.jpg", 42),
    file("InsertKeepsItsOwnDots", "README", insert("v1.2_", 0), "v1.2_README"),
    folder("InsertIntoAFolder", "photos.old", insert("2024.", 0), "2024.photos.old"),
    file("InsertAfterTheOperation", "holiday.jpg",
         both(op(NameOperation::RemoveLast, 3), insert("-", 4)), "holi-.jpg"),
    file("FindIgnoresCaseFirstOnly", "dayDAY.jpg", find("DAY", "night"), "nightDAY.jpg"),
    file("FindReplaceAll", "dayDAY.jpg", find("day", "-", false, true), "--.jpg"),
    file("FindIgnoresCaseBeyondAscii", "\xC3\x89t\xC3\xA9.txt", find("\xC3\xA9T\xC3\x89", "x"),
         "x.txt"),
    file("FindStarDotStarIsTheWholeBase", "holiday.jpg", find("*.*", "new"), "new.jpg"),
    file("RegexIsCaseSensitive", "img_1.jpg", find("IMG", "x", true), "img_1.jpg"),
    file("RegexReplacesEveryMatch", "a12b3.jpg", find("(\\d+)", "[$1]", true), "a[12]b[3].jpg"),
    file("RegexEmptyMatchNeverCounts", "holiday.jpg", find("x*", "-", true), "holiday.jpg"),
    file("RegexStarDotStarIsTheWholeBase", "holiday.jpg", find("*.*", "new", true), "new.jpg"),
    file("RegexUnsetGroupInsertsNothing", "ab.txt", find("(x)?b", "[$1]", true), "a[].txt"),
    file("RegexOnInvalidUtf8", "a\xFF.txt", find(".", "_", true), "__.txt"),
    file("RegexNeedingUtfOnInvalidUtf8", "a\xFF.txt", find("(*UTF)a", "b", true), "b\xFF.txt"),
    file("RegexKeepsBytesOfAnInvalidReplacement", "ab.txt", find("b", "\xFE", true), "a\xFE.txt"),
    // (2) Path, on "/" paths, starting from the name group
    // (1) built.
    at("AddFirstNamedLevels", "/a/file.txt", path(PathOperation::AddFirst, 2), "/a/a_file.txt"),
    at("AddLastCutToTheLevels", "/a/file.txt", path(PathOperation::AddLast, 5), "/a/a_file.txt"),
    at("AddLastOneLevel", "/a/b/file.txt", path(PathOperation::AddLast, 1), "/a/b/b_file.txt"),
    at("AddAllLevels", "/a/b/file.txt", path(PathOperation::AddAll, 1), "/a/b/a_b_file.txt"),
    at("AddAllAtTheRoot", "/file.txt", path(PathOperation::AddAll, 1), "/file.txt"),
    at("PathKeepsGroupOnesWork", "/a/b/file.txt",
       both(op(NameOperation::RemoveLast, 2), path(PathOperation::AddLast, 1)), "/a/b/b_fi.txt"),
    // (3) Extension
    file("ExtensionAdd", "holiday.jpg", extension(ExtensionOperation::Add, "bak"),
         "holiday.jpg.bak"),
    file("ExtensionReplace", "holiday.jpg", extension(ExtensionOperation::Replace, "png"),
         "holiday.png"),
    file("ExtensionReplaceWithDot", "holiday.jpg", extension(ExtensionOperation::Replace, ".png"),
         "holiday.png"),
    file("ExtensionReplaceEmptyDoesNothing", "holiday.jpg",
         extension(ExtensionOperation::Replace, ""), "holiday.jpg"),
    file("ExtensionDelete", "holiday.jpg", extension(ExtensionOperation::Delete, ""), "holiday"),
    folder("FolderExtensionAdd", "my.dir.name", extension(ExtensionOperation::Add, ""),
           "my.dir.name.name"),
    folder("FolderExtensionReplaceUnused", "my.dir.name",
           extension(ExtensionOperation::Replace, "x"), "my.dir.name"),
    // (4) Text
    file("SubstitutionsInOrder", "a%20b_c.d e.txt", substitutions(true, true, true, true),
         "a-b-c-d-e.txt"),
    file("SubstitutionsSpareTheExtension", "a_b.t_t", substitutions(false, true, false, false),
         "a b.t_t"),
    file("UpperCaseBeyondAscii", "\xC3\xA9lan.txt", letterCase(CaseOperation::Upper),
         "\xC3\x89LAN.txt"),
    file("UpperCaseMayChangeTheLength", "\xC4\xB1x.txt", letterCase(CaseOperation::Upper),
         "IX.txt"),
    file("LowerCaseSparesTheExtension", "ABC.TXT", letterCase(CaseOperation::Lower), "abc.TXT"),
    file("CaseKeepsInvalidBytes",
         "a\xFF"
         "b.txt",
         letterCase(CaseOperation::Upper),
         "A\xFF"
         "B.txt"),
    file("TitleCase", "the_best-of (live).mp3", letterCase(CaseOperation::Title),
         "The_Best-Of (Live).mp3"),
    file("TitleCaseRaisesAsciiOnly", "\xC3\x89LAN VITAL.txt", letterCase(CaseOperation::Title),
         "\xC3\xA9lan Vital.txt"),
    folder("TitleCaseOfAFolderSeesItsDots", "my.dir.name", letterCase(CaseOperation::Title),
           "My.Dir.Name"),
    file("SentenceCase", "HELLO WORLD.txt", letterCase(CaseOperation::Sentence), "Hello world.txt"),
    file("HostileNameKeptWhole", "-a | b\n'c\".txt", letterCase(CaseOperation::Upper),
         "-A | B\n'C\".txt"),
    // (5) Template, on the name the other groups built
    file("TemplateStarIsTheBuiltName", "holiday.jpg",
         both(letterCase(CaseOperation::Upper), templated("*_###")), "HOLIDAY_007.jpg", 7),
    file("TemplateAfterExtensionDelete", "arc.tar.gz",
         both(extension(ExtensionOperation::Delete, ""), templated("*#")), "arc1.tar"),
    file("RunningNumberIsSixtyFourBits", "a.txt", templated("#"), "4294967296.txt", 4294967296),
};

// Each row becomes its own test named after its name field, so names must be unique and valid as
// gtest test names.
INSTANTIATE_TEST_SUITE_P(Rules, RulesTableTest, ::testing::ValuesIn(ruleCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A row of the refusal table: an item and rules whose result cannot be used as a name, and the
// exact reason expected.
struct RefusalCase {
    const char* name;
    std::string attr;
    std::string fullPath;
    Rules rules;
    std::string reason;
};

// None of these rows uses a case rule, so no locale is set up.
class RefusalTableTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTableTest, IsRefusedWithItsReason) {
    const RefusalCase& c = GetParam();
    RenameRules rules;
    c.rules(rules);
    TestSources t;
    t.clock.fixed.valid = false;  // a template that asks for the date cannot be expanded
    const RenameTarget target = computeRenameTarget(c.attr, c.fullPath, 1, rules, t.sources);
    // A refused target is never marked unchanged.
    EXPECT_FALSE(target.unchanged);
    EXPECT_EQ(target.refusal, c.reason);
}

// TooLong gives 252 b plus .txt, 256 bytes, one over the limit; Dot and DotDot work on a folder,
// whose whole name is the base; SlashFromTheTemplate shows that a template's result is checked
// like any other new name.
INSTANTIATE_TEST_SUITE_P(
    Rules, RefusalTableTest,
    ::testing::Values(
        RefusalCase{
            "EmptyFileName", ":", "/x/a.txt",
            both(op(NameOperation::RemoveLast, 9), extension(ExtensionOperation::Delete, "")),
            "The new name is empty"},
        RefusalCase{"EmptyFolderName", ".", "/x/dir", op(NameOperation::RemoveLast, 9),
                    "The new name is empty"},
        RefusalCase{"Dot", ".", "/x/dir", find("*.*", "."), "\".\" cannot be a name"},
        RefusalCase{"DotDot", ".", "/x/dir", find("dir", ".."), "\"..\" cannot be a name"},
        RefusalCase{"Slash", ":", "/x/a.txt", find("a", "b/c"), "A name cannot hold \"/\""},
        RefusalCase{"SlashFromTheTemplate", ":", "/x/a.txt", templated("../*"),
                    "A name cannot hold \"/\""},
        RefusalCase{"Nul", ":", "/x/a.txt", find("a", std::string("b\0c", 3)),
                    "A name cannot hold a NUL byte"},
        RefusalCase{"TooLong", ":", "/x/a.txt", find("a", std::string(252, 'b')),
                    "The new name is longer than 255 bytes"},
        RefusalCase{"TemplateError", ":", "/x/a.txt", templated("$y"),
                    "The template could not be expanded"},
        RefusalCase{"InsertTemplateError", ":", "/x/a.txt", insert("$d", 0),
                    "The template could not be expanded"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RenameTargetTest, LongestNameIsAccepted) {
    RenameRules rules;
    // 251 b plus .txt is 255 bytes, exactly the limit, which is accepted.
    find("a", std::string(251, 'b'))(rules);
    TestSources t;
    EXPECT_THAT(computeRenameTarget(":", "/x/a.txt", 1, rules, t.sources).refusal, IsEmpty());
}

TEST(RenameTargetTest, ChecksumsReadTheItemsCurrentFile) {
    TempTree tree;
    writeFile(tree.path("digits.txt"), "123456789");
    RenameRules rules;
    letterCase(CaseOperation::Upper)(rules);  // the provisional path names no file
    // $crc must read the item's current file, digits.txt; the expected CBF43926 matches the
    // well-known CRC-32 check value of "123456789".
    templated("*_$crc")(rules);
    TestSources t;
    EXPECT_EQ(computeRenameTarget(":", tree.path("digits.txt"), 1, rules, t.sources).toPath,
              tree.path("DIGITS_CBF43926.txt"));
}

TEST(RenameTargetTest, InvalidPatternThrowsPcresMessage) {
    RenameRules rules;
    find("(", "x", true)(rules);
    TestSources t;
    try {
        computeRenameTarget(":", "/x/a.txt", 1, rules, t.sources);
        // Reached only when no ScanError was thrown.
        FAIL() << "no error raised";
    } catch (const ScanError& e) {
        // The ScanError carries the regex library's own compile message.
        EXPECT_THAT(e.what(), HasSubstr("missing closing parenthesis"));
    }
    find("a", "$2", true)(rules);  // no such group
    EXPECT_THROW(computeRenameTarget(":", "/x/a.txt", 1, rules, t.sources), ScanError);
}

TEST(RenameTargetTest, PatternHittingTheMatchLimitThrows) {
    RenameRules rules;
    // (*LIMIT_MATCH=10) caps the engine's matching effort; the nested repeat on 40 letters with no
    // digit needs far more, so the search gives up with an error that computeRenameTarget throws.
    find("(*LIMIT_MATCH=10)(\\w+)+\\d", "x", true)(rules);
    TestSources t;
    try {
        computeRenameTarget(":", "/x/" + std::string(40, 'a') + ".txt", 1, rules, t.sources);
        FAIL() << "no error raised";
    } catch (const ScanError& e) {
        EXPECT_THAT(e.what(), HasSubstr("match limit exceeded"));
    }
}

TEST(SplitPathTest, LevelsOfFolderPaths) {
    // Each level keeps its leading slash and the first element is an empty string; a trailing
    // slash adds no level.
    EXPECT_THAT(splitPath("/a/b/"), ElementsAre("", "/a", "/b"));
    EXPECT_THAT(splitPath("/a/b"), ElementsAre("", "/a", "/b"));
    EXPECT_THAT(splitPath("/"), IsEmpty());
    EXPECT_THAT(splitPath(""), IsEmpty());
    // A doubled slash yields a level of its own, "/".
    EXPECT_THAT(splitPath("//srv/share/d/"), ElementsAre("", "/", "/srv", "/share", "/d"));
    EXPECT_THAT(splitPath("rel/a/"), ElementsAre("", "/a"));  // before the first "/": no level
    // Levels are taken byte for byte, separator text and invalid bytes included.
    EXPECT_THAT(splitPath("/-a | b/\xFF/"), ElementsAre("", "/-a | b", "/\xFF"));
}

class CollisionSuffixTest : public ::testing::Test {
protected:
    // A name counts as taken whenever fs.exists finds any entry there.
    std::string suffixed(const std::string& from, const std::string& to, bool directory = false) {
        return withCollisionSuffix(tree.path(from), tree.path(to), directory,
                                   [this](const std::string& p) { return fs.exists(p); });
    }

    TempTree tree;
    PosixFileSystem fs;
};

TEST_F(CollisionSuffixTest, SuffixesPileUpWhileAnyEntryIsThere) {
    tree.file("a.txt");
    EXPECT_EQ(suffixed("a.txt", "b.txt"), tree.path("b.txt"));
    tree.file("b.txt");
    EXPECT_EQ(suffixed("a.txt", "b.txt"), tree.path("b (0).txt"));
    tree.dir("b (0).txt");  // a folder takes the name as well as a file
    ASSERT_EQ(::symlink("nowhere", tree.path("b (0) (1).txt").c_str()), 0);  // a dangling link too
    // Each retry appends another " (n)" with the next number rather than replacing the last, so
    // three taken names lead to b (0) (1) (2).txt.
    EXPECT_EQ(suffixed("a.txt", "b.txt"), tree.path("b (0) (1) (2).txt"));
}

TEST_F(CollisionSuffixTest, AFoldersWholeNameIsItsBase) {
    tree.dir("d.x");
    tree.dir("e.y");
    // As a folder the suffix goes after the whole name; as a file, e.y splits into base e and
    // extension .y and the suffix goes between.
    EXPECT_EQ(suffixed("d.x", "e.y", true), tree.path("e.y (0)"));
    EXPECT_EQ(suffixed("d.x", "e.y", false), tree.path("e (0).y"));
}

TEST_F(CollisionSuffixTest, ACaseChangeAloneGetsNone) {
    tree.file("a.txt");
    tree.file("A.txt");  // another file here, where case counts
    // The entry at A.txt differs from the source only in case, so no suffix is added.
    EXPECT_EQ(suffixed("a.txt", "A.txt"), tree.path("A.txt"));
}

class CaseOnlyTest : public UnderUtf8Locale {};

TEST_F(CaseOnlyTest, LetterCaseBeyondAsciiCountsAsACaseChange) {
    // Every name is reported taken, so only the case-change rule can return a name without a
    // suffix.
    const auto alwaysTaken = [](const std::string&) { return true; };
    // Base and extension both change case here, and it still counts as a change of case alone.
    EXPECT_EQ(withCollisionSuffix("/x/\xC3\xA9t\xC3\xA9.txt", "/x/\xC3\x89T\xC3\x89.TXT", false,
                                  alwaysTaken),
              "/x/\xC3\x89T\xC3\x89.TXT");
    // An invalid byte equal in both names does not stop a change of the ASCII letter from counting
    // as case only.
    EXPECT_EQ(withCollisionSuffix("/x/a\xFF.txt", "/x/A\xFF.txt", false, alwaysTaken),
              "/x/A\xFF.txt");
    // Bytes outside UTF-8 have no case: another byte is another name.
    const auto takenOnce = [n = 0](const std::string&) mutable { return n++ == 0; };
    // takenOnce is true for its first call only, so exactly one suffix is added.
    EXPECT_EQ(withCollisionSuffix("/x/a\xFF.txt", "/x/A\xFE.txt", false, takenOnce),
              "/x/A\xFE (0).txt");
}

TEST_F(CollisionSuffixTest, StopsOnceTheNameIsTooLong) {
    // With every name taken, only the length can end the loop; it stops once the name passes
    // MaxNameBytes.
    const auto alwaysTaken = [](const std::string&) { return true; };
    const std::string to = withCollisionSuffix("/x/a", "/x/b", false, alwaysTaken);
    // Subtracting 3 removes the /x/ prefix, leaving the length of the name alone.
    EXPECT_GT(to.size() - 3, MaxNameBytes);
    EXPECT_THAT(to, HasSubstr("b (0) (1) (2)"));
}

}  // namespace
}  // namespace kestrix
