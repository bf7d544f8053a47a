/*
 * Tests decodeSettingsText, loadIniFile and saveIniFile, which turn a settings file's bytes into
 * UTF-8 text for an IniDocument and write a document back through PosixFileSystem. Decoding picks
 * the encoding from a byte-order mark, or else from whether the bytes are UTF-8, and passes other
 * text to a locale converter. Saving writes the whole file, puts a UTF-8 mark in front only when
 * utf8 is on, writes through a symbolic link to its target, and leaves no other file in the
 * folder. Loading reports whether the file was loaded, missing or unreadable.
 */
#include "core/config/IniFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConfigFixture.h"

namespace kestrix {
namespace {

using fixture::folderNames;
using fixture::readFile;
using fixture::writeFile;
using ::testing::ElementsAre;

// Stands for a Latin-1 locale: marks the text so a test sees whether it was used.
std::string fakeLatin1(std::string_view bytes) {
    // The prefix lets a case see whether the converter ran; the raw bytes follow it unchanged.
    return "latin1:" + std::string(bytes);
}

TEST(IniFileTest, AByteOrderMarkDecidesTheEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
        std::string text;
    };
    // With a UTF-8 mark, the mark is dropped whatever the flag. Without a mark, bytes that are not
    // UTF-8 go to the converter whether utf8 is on or off. UTF-16 marks of either byte order lead
    // to conversion into UTF-8, surrogate pairs included.
    const Case cases[] = {
        {"utf-8 mark, utf8 on", "\xEF\xBB\xBF[A]\r\nk=\xC3\xA9", true, "[A]\r\nk=\xC3\xA9"},
        {"utf-8 mark, utf8 off", "\xEF\xBB\xBF[A]\r\nk=\xC3\xA9", false, "[A]\r\nk=\xC3\xA9"},
        {"no mark, utf8 on", "[A]\r\nk=\xC3\xA9", true, "[A]\r\nk=\xC3\xA9"},
        {"no mark, utf8 on, no UTF-8", "[A]\r\nk=\xE9", true, "latin1:[A]\r\nk=\xE9"},
        {"no mark, utf8 off", "[A]\r\nk=\xE9", false, "latin1:[A]\r\nk=\xE9"},
        {"utf-16 le", std::string("\xFF\xFE[\0A\0]\0\xE9\0=\0", 12), false, "[A]\xC3\xA9="},
        {"utf-16 be pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), true, "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeSettingsText(c.bytes, c.utf8, fakeLatin1), c.text);
    }
    // With no converter given, the bytes are returned as they are.
    EXPECT_EQ(decodeSettingsText("k=\xE9", false, {}), "k=\xE9");
}

TEST(IniFileTest, SavingWritesTheWholeFileAndLeavesNoTemporaryFile) {
    fixture::TempTree tree;
    PosixFileSystem fs;
    const std::string path = tree.path("kestrix.ini");
    writeFile(path, "[Prefs]\r\nLimit=7\r\nOld=1\r\n");

    IniDocument ini;
    // The true argument is the utf8 flag. The later save with utf8 on is what puts the mark in
    // front.
    ASSERT_EQ(loadIniFile(fs, path, true, {}, ini), IniLoad::Loaded);
    ini.writeInteger("Prefs", "Limit", 8);
    ASSERT_TRUE(saveIniFile(fs, path, ini, true));
    EXPECT_EQ(readFile(path), "\xEF\xBB\xBF[Prefs]\r\nLimit=8\r\nOld=1\r\n");
    // Only the settings file remains, so nothing used along the way is left behind.
    EXPECT_THAT(folderNames(tree.root()), ElementsAre("kestrix.ini"));

    // Without UTF-8 there is no byte-order mark (the test runs in the C locale: ASCII text).
    ASSERT_TRUE(saveIniFile(fs, path, ini, false));
    // The same document saved with utf8 off has identical text but no mark.
    EXPECT_EQ(readFile(path), "[Prefs]\r\nLimit=8\r\nOld=1\r\n");
    EXPECT_THAT(folderNames(tree.root()), ElementsAre("kestrix.ini"));
}

TEST(IniFileTest, SavingNeitherFollowsNorReplacesLinks) {
    fixture::TempTree tree;
    PosixFileSystem fs;
    IniDocument ini;
    ini.writeInteger("Prefs", "Limit", 8);

    // A link planted where a temporary file of a fixed name would go leads nowhere.
    writeFile(tree.path("victim"), "precious");
    // The link has the name a temporary file might take and points at victim. Saving must neither
    // write through it nor fail because of it.
    ASSERT_EQ(::symlink("victim", tree.path("kestrix.ini.tmp").c_str()), 0);
    ASSERT_TRUE(saveIniFile(fs, tree.path("kestrix.ini"), ini, false));
    EXPECT_EQ(readFile(tree.path("victim")), "precious");
    EXPECT_EQ(readFile(tree.path("kestrix.ini")), ini.text());

    // A settings file linked into a dotfiles folder stays a link and keeps its permission bits.
    tree.dir("dotfiles");
    const std::string target = tree.path("dotfiles/kestrix.ini");
    writeFile(target, "[Old]\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    // linked.ini points into dotfiles. After the save the link must still be a link, the target
    // must hold the new text and keep mode 0600, and no extra file may sit beside the target.
    ASSERT_EQ(::symlink("dotfiles/kestrix.ini", tree.path("linked.ini").c_str()), 0);
    ASSERT_TRUE(saveIniFile(fs, tree.path("linked.ini"), ini, false));
    struct stat link {};
    ASSERT_EQ(::lstat(tree.path("linked.ini").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(readFile(target), ini.text());
    struct stat written {};
    ASSERT_EQ(::stat(target.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0600u);
    EXPECT_THAT(folderNames(tree.path("dotfiles")), ElementsAre("kestrix.ini"));
}

TEST(IniFileTest, LoadTellsMissingFromUnreadable) {
    fixture::TempTree tree;
    PosixFileSystem fs;
    IniDocument ini;
    // A path that does not exist is Missing and a folder under the name is Unreadable. Saving into
    // a folder that does not exist returns false.
    EXPECT_EQ(loadIniFile(fs, tree.path("none.ini"), true, {}, ini), IniLoad::Missing);
    tree.dir("folder.ini");
    EXPECT_EQ(loadIniFile(fs, tree.path("folder.ini"), true, {}, ini), IniLoad::Unreadable);
    EXPECT_FALSE(saveIniFile(fs, tree.path("no/such/folder/kestrix.ini"), ini, true));
}

}  // namespace
}  // namespace kestrix
