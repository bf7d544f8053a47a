/*
 * Tests IniDocument, which holds settings text as lines that callers read by section and key and
 * edit in place, and parseIniInteger, the number parser that readInteger and readBool rely on. The
 * cases cover byte-for-byte output of untouched text, lookup that ignores letter case, values
 * taken after the first equals sign, and the three accepted line endings. They also cover which of
 * several duplicate keys wins, where new keys and sections are placed, refusal of values that hold
 * line breaks, and the exact integer syntax.
 */
#include "core/config/IniDocument.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

TEST(IniDocumentTest, UntouchedTextComesBackByteForByte) {
    // Comments, blank lines, blanks around an equals sign and a '#' line holding '=' are all
    // included, so any trimming or rewriting of an untouched line would change the output.
    const std::string text =
        "; written by hand\r\n[Init]\r\nVersion=Kestrix Version 1.3.5\r\n\r\n[Prefs]\r\n"
        "Unknown = kept as it is \r\n# a comment=with an equals sign\r\nLimit=7\r\n";
    EXPECT_EQ(IniDocument(text).text(), text);
}

TEST(IniDocumentTest, SectionsAndKeysMatchWithoutLetterCase) {
    // The blanks around "WinT" show that key lookup ignores surrounding blanks as well as letter
    // case.
    const IniDocument ini("[prefs]\nLIMIT=7\n[Form]\n  WinT  =12\n");
    EXPECT_EQ(ini.readInteger("Prefs", "Limit", 0), 7);
    EXPECT_EQ(ini.readInteger("FORM", "wint", 0), 12);
    EXPECT_TRUE(ini.hasSection("PREFS"));
    // A prefix of an existing key is not a match, so value yields an empty result.
    EXPECT_FALSE(ini.value("Prefs", "Lim"));
}

TEST(IniDocumentTest, ValueIsEverythingAfterTheFirstEqualsSign) {
    // Values are not trimmed: a lone TAB and a trailing space survive. "Arch" shows that only the
    // first '=' splits the key from the value.
    const IniDocument ini("[Output]\nSep=\t\nHdr2=- \nArch=/a=b/c\nEmpty=\n");
    EXPECT_EQ(ini.readText("Output", "Sep", "x"), "\t");
    EXPECT_EQ(ini.readText("Output", "Hdr2", "x"), "- ");
    EXPECT_EQ(ini.readText("Output", "Arch", "x"), "/a=b/c");
    EXPECT_EQ(ini.readText("Output", "Empty", "x"), "");
    // An empty value is present and comes back as "". Only a key that is absent gives the caller's
    // default.
    EXPECT_EQ(ini.readText("Output", "Missing", "x"), "x");
}

TEST(IniDocumentTest, LinesEndWithCrLfLfOrCr) {
    // CR alone, LF and CRLF each end a line, and the last line needs no terminator.
    const IniDocument ini("[A]\rk1=1\nk2=2\r\nk3=3");
    EXPECT_EQ(ini.readInteger("A", "k1", 0), 1);
    EXPECT_EQ(ini.readInteger("A", "k2", 0), 2);
    EXPECT_EQ(ini.readInteger("A", "k3", 0), 3);
    // text() ends every line with CRLF, the unterminated last line included, so mixed input comes
    // back normalized.
    EXPECT_EQ(ini.text(), "[A]\r\nk1=1\r\nk2=2\r\nk3=3\r\n");
}

TEST(IniDocumentTest, TheFirstOfDuplicatesCounts) {
    // "[a]" folds to the same name as "[A]". Lookups stop at the first matching section and the
    // first matching key, so k=2, k=3 and j are never found.
    IniDocument ini("[A]\nk=1\nk=2\n[a]\nk=3\nj=4\n");
    EXPECT_EQ(ini.readInteger("A", "k", 0), 1);
    EXPECT_FALSE(ini.value("A", "j"));
    // The write replaces only the first k of the first [A]. The duplicate line and the whole
    // second section stay as they were.
    ini.writeInteger("A", "k", 9);
    EXPECT_EQ(ini.text(), "[A]\r\nk=9\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n");
}

TEST(IniDocumentTest, NewKeysGoToTheEndOfTheirSectionAndNewSectionsToTheEnd) {
    // A new key goes after the last key line of its section, before the blank line that precedes
    // the next section. A new section is appended after a blank separator line, and writeBool
    // stores true as "1".
    IniDocument ini("[Init]\r\nVersion=1\r\n\r\n[Prefs]\r\nLimit=7\r\n");
    ini.write("init", "Modified", "now");  // the file's spelling of the section stays
    ini.write("Prefs", "limit", "8");      // and of the key
    ini.write("Output", "Sep", ",");
    ini.writeBool("Prefs", "Auto", true);
    EXPECT_EQ(ini.text(),
              "[Init]\r\nVersion=1\r\nModified=now\r\n\r\n[Prefs]\r\nLimit=8\r\nAuto=1\r\n"
              "\r\n[Output]\r\nSep=,\r\n");
}

TEST(IniDocumentTest, AnEmptyDocumentStartsWithItsFirstSection) {
    // With no lines yet, no blank separator is put before the first section.
    IniDocument ini;
    ini.write("Init", "Version", "Kestrix Version 1.3.5");
    EXPECT_EQ(ini.text(), "[Init]\r\nVersion=Kestrix Version 1.3.5\r\n");
}

TEST(IniDocumentTest, ALineBreakInAValueIsRefused) {
    const std::string text = "[Prefs]\r\nmDir=/old/\r\n";
    // Each value holds LF, CR or CRLF. Writing it would turn the text after the break into a line
    // of its own, such as a section header or key.
    for (const std::string value : {"/x/\n[Init]\nDisable=1", "/x/\rDisable=1", "/x/\r\n"}) {
        IniDocument ini(text);
        // write returns false both when replacing an existing key and when adding a new one, and
        // the document stays unchanged.
        EXPECT_FALSE(ini.write("Prefs", "mDir", value));
        EXPECT_FALSE(ini.write("Prefs", "New", value));
        EXPECT_EQ(ini.text(), text);
    }
}

TEST(IniDocumentTest, RemoveKeyTakesOnlyThatLine) {
    // removeKey matches without letter case and returns true once the line is gone. It returns
    // false on the second call because nothing matches any more.
    IniDocument ini("[Prefs]\nScan0=a\nScan1=b\n");
    EXPECT_TRUE(ini.removeKey("prefs", "SCAN0"));
    EXPECT_FALSE(ini.removeKey("Prefs", "Scan0"));
    EXPECT_EQ(ini.text(), "[Prefs]\r\nScan1=b\r\n");
}

TEST(IniDocumentTest, IntegersAreDecimalOrHexAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> number;
    };
    // Decimal must fit int32, so 2147483648 fails. Hex after 0x or 0X is read as 32 bits and taken
    // as signed, so 0xFFFFFFFF gives -1, and 0x100000000 fails. Blanks around the number are
    // allowed but not inside it, and only a single sign is accepted.
    const Case cases[] = {
        {"12", 12},
        {"-3", -3},
        {"+7", 7},
        {" 5\t", 5},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"0x100000000", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"true", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseIniInteger(c.text), c.number);
    }
}

TEST(IniDocumentTest, BooleansAreNumbersAndABadValueYieldsTheDefault) {
    // readBool goes through the integer parser: zero is false and any other number, hex included,
    // is true. A word or an empty value is no number, so the default passed in comes back.
    const IniDocument ini("[A]\nzero=0\none=1\nhex=0x10\nword=yes\nempty=\n");
    EXPECT_FALSE(ini.readBool("A", "zero", true));
    EXPECT_TRUE(ini.readBool("A", "one", false));
    EXPECT_TRUE(ini.readBool("A", "hex", false));
    EXPECT_TRUE(ini.readBool("A", "word", true));
    EXPECT_FALSE(ini.readBool("A", "word", false));
    EXPECT_TRUE(ini.readBool("A", "empty", true));
    EXPECT_TRUE(ini.readBool("A", "missing", true));
    EXPECT_EQ(ini.readInteger("A", "word", 17), 17);
}

}  // namespace
}  // namespace kestrix
