/*
 * Checks the platform helpers that locate the per-user configuration home, pick the documents
 * folder out of a user-dirs text, and describe the running program's own environment.
 */
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

// A non-absolute XDG value is ignored in favour of home plus "/.config"; with neither value set,
// the result is empty.
TEST(UserFoldersTest, ConfigurationHomeIsXdgConfigHomeOrDotConfig) {
    EXPECT_EQ(configHomeFolder("/xdg", "/home/u"), "/xdg");
    EXPECT_EQ(configHomeFolder("relative", "/home/u"), "/home/u/.config");
    EXPECT_EQ(configHomeFolder("", "/home/u"), "/home/u/.config");
    EXPECT_EQ(configHomeFolder("", ""), "");
}

// Only an uncommented, quoted XDG_DOCUMENTS_DIR whose value is absolute or starts with $HOME
// counts. Leading blanks are allowed, and anything else yields an empty folder.
TEST(UserFoldersTest, DocumentsFolderComesFromUserDirs) {
    struct Case {
        const char* name;
        const char* userDirs;
        const char* documents;
    };
    const Case cases[] = {
        {"under home",
         "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n",
         "/home/u/Docs"},
        {"absolute", "XDG_DOCUMENTS_DIR=\"/data/docs\"", "/data/docs"},
        {"home itself", "  XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/u"},
        {"not named", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"commented out", "#XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", ""},
        {"relative", "XDG_DOCUMENTS_DIR=\"Docs\"\n", ""},
        {"unquoted", "XDG_DOCUMENTS_DIR=$HOME/Docs\n", ""},
        {"empty file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(documentsFolderFrom(c.userDirs, "/home/u"), c.documents);
    }
}

TEST(UserFoldersTest, TheRunningProgramIsFound) {
    const ProgramEnvironment env = programEnvironment("fallback");
    // The running test binary must be found as the program path.
    EXPECT_NE(env.programPath.find("kestrix_config_tests"), std::string::npos);
    EXPECT_EQ(env.progFiles, "/usr/bin");
    EXPECT_FALSE(env.applData.empty());
}

}  // namespace
}  // namespace kestrix
