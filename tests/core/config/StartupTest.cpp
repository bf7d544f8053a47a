/*
 * Exercises the start-up and close-down path of the configuration code against a temporary folder
 * tree. parseCommandLine is checked on its own through a table of argument lists. The StartupWorld
 * fixture then runs startUp with a made-up program environment. Each test inspects the resulting
 * session state, the settings file on disk, the activity log and the order in which the
 * list-loading and shutdown callbacks fire. Several tests run closeDown after startUp on the same
 * world, because close-down writes back what start-up read and both share the fixture's state, log
 * and settings file.
 */
#include "core/config/Startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ConfigFixture.h"
#include "core/config/IniDocument.h"
#include "core/config/Shutdown.h"

namespace kestrix {
namespace {

using fixture::readFile;
using fixture::writeFile;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

// Each case lists the arguments with the program path first, then the four flags expected in field
// order noSplash, skipIni, logAll, scanToFile. Together they show that -ns is recognised in lower
// case only, even as the first argument. They also show that -I, -L and -SF match in upper or
// lower case only after the first argument, and only as whole arguments.
TEST(CommandLineTest, OptionsAreFoundWhereAndHowTheyMayBeWritten) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        CommandLineOptions expected;
    };
    const Case cases[] = {
        {"none", {"/usr/bin/kestrix", "/tmp"}, {}},
        {"-ns", {"kestrix", "/tmp", "-ns"}, {true, false, false, false}},
        {"-ns as the program path", {"-ns"}, {true, false, false, false}},
        {"-NS does not match", {"kestrix", "-NS", "-Ns"}, {}},
        {"upper-case -I -L -SF", {"kestrix", "-I", "-L", "-SF"}, {false, true, true, true}},
        {"lower-case -i -l -sf", {"kestrix", "-sf", "-l", "-i"}, {false, true, true, true}},
        {"not in the program path", {"-i"}, {}},
        {"only whole arguments", {"kestrix", "-ix", "--l", "-s", "sf"}, {}},
    };
    for (const Case& c : cases) {
        // Names the failing case in the gtest output, since every case shares the same four
        // expectations.
        SCOPED_TRACE(c.name);
        const CommandLineOptions o = parseCommandLine(c.args);
        EXPECT_EQ(o.noSplash, c.expected.noSplash);
        EXPECT_EQ(o.skipIni, c.expected.skipIni);
        EXPECT_EQ(o.logAll, c.expected.logAll);
        EXPECT_EQ(o.scanToFile, c.expected.scanToFile);
    }
}

// A program file "Tool.EXE" in bin/, a per-user configuration home config/ and a documents
// folder docs/.
struct StartupWorld : fixture::ConfigWorld {
    // Filled in by the constructor; a test may change it before calling start, as the one that
    // clears applData does.
    ProgramEnvironment env;
    // Callback names in the order they ran: "lists" from startUp's list loader, then the labels of
    // the ShutdownActions callbacks.
    std::vector<std::string> calls;

    StartupWorld() {
        tree.dir("bin");
        tree.dir("docs");
        tree.dir("config");
        // The program file sits in bin/, config/ serves as the per-user data home, "/usr/bin" as
        // the program-files folder and docs/ as the documents folder, matching the state values
        // checked in the first startup test.
        env = {tree.path("bin/Tool.EXE"), tree.path("config"), "/usr/bin", tree.path("docs"),
               tree.path("")};
    }
    CommandLineOptions start(std::vector<std::string> args = {}) {
        // The first test shows that startUp keeps only the file name of this first argument,
        // "Tool.EXE", in startUpParm.
        args.insert(args.begin(), "./Tool.EXE");
        // The list-loading callback here only records that it ran, so tests can check that it
        // fires once per start.
        return startUp(args, env, targets, context, [this] { calls.push_back("lists"); });
    }
    ShutdownActions actions() {
        auto call = [this](const char* what) { return [this, what] { calls.push_back(what); }; };
        // Five callbacks, each appending its own label to calls, so closeDown's call order shows
        // up in calls after "lists".
        return {call("preview"), call("include"), call("skip"), call("files"), call("log")};
    }
    std::string path(const std::string& relative) const { return tree.path(relative); }
};

// Traces the derived names for Tool.EXE. The program name becomes "tool" (extension dropped,
// lower-cased), so per-user files go under config/tool/ as tool.ini and tool.*list.txt. The scan
// list and log go to the documents folder, and every folder value ends in "/".
TEST(StartupTest, PerUserFilesLiveInAFolderNamedAfterTheProgramInLowerCase) {
    StartupWorld w;
    w.start({"-x", "/tmp"});

    EXPECT_FALSE(w.state.portable);
    EXPECT_EQ(w.state.startUpProg, "tool");
    EXPECT_EQ(w.state.startUpParm, "Tool.EXE -x /tmp");
    EXPECT_EQ(w.state.programStartDir, w.path("bin/"));
    EXPECT_EQ(w.state.applData, w.path("config/"));
    EXPECT_EQ(w.state.myDocs, w.path("docs/"));
    EXPECT_EQ(w.state.progFiles, "/usr/bin/");
    EXPECT_EQ(w.state.openWithDir, "/usr/bin/");
    EXPECT_EQ(w.state.kestrixApplData, w.path("config/tool/"));
    EXPECT_EQ(w.state.iniName, w.path("config/tool/tool.ini"));
    EXPECT_EQ(w.state.incListName, w.path("config/tool/tool.inclist.txt"));
    EXPECT_EQ(w.state.excListname, w.path("config/tool/tool.exclist.txt"));
    EXPECT_EQ(w.state.fileListName, w.path("config/tool/tool.filelist.txt"));
    EXPECT_EQ(w.state.targetDir, w.path("docs/"));
    EXPECT_EQ(w.state.startupDir, w.path("docs/"));
    EXPECT_EQ(w.state.saveName, w.path("docs/tool.scanlist.txt"));
    EXPECT_EQ(w.state.logName, w.path("docs/tool.log"));
    EXPECT_EQ(w.state.helpName, w.path("bin/help/"));
    EXPECT_EQ(w.state.selectedDir, w.path("docs/"));
    // No settings file existed before start, so start-up created one.
    EXPECT_TRUE(std::filesystem::exists(w.state.iniName));
    EXPECT_THAT(w.calls, ElementsAre("lists"));
}

TEST(StartupTest, ASettingsFileBesideTheProgramMakesItPortable) {
    StartupWorld w;
    writeFile(w.path("bin/tool.ini"), "");
    w.start();

    EXPECT_TRUE(w.state.portable);
    EXPECT_EQ(w.state.kestrixApplData, w.path("bin/"));
    EXPECT_EQ(w.state.iniName, w.path("bin/tool.ini"));
    EXPECT_EQ(w.state.incListName, w.path("bin/tool.inclist.txt"));
    EXPECT_EQ(w.state.excListname, w.path("bin/tool.exclist.txt"));
    EXPECT_EQ(w.state.fileListName, w.path("bin/tool.filelist.txt"));
    EXPECT_EQ(w.state.saveName, w.path("bin/tool.scanlist.txt"));
    EXPECT_EQ(w.state.logName, w.path("bin/tool.log"));
    EXPECT_EQ(w.state.selectedDir, w.path("bin/"));
    // Once the program runs portable, the per-user folder is not even created.
    EXPECT_FALSE(std::filesystem::exists(w.path("config/tool")));
}

// A TargetDir that does not exist is still kept, with "/" appended. The scan list and log fall
// back to the program folder when portable and to documents otherwise. The last part shows that an
// existing TargetDir is used.
TEST(StartupTest, AMissingTargetFolderFallsBackForTheOutputAndLogFiles) {
    for (const bool portable : {false, true}) {
        SCOPED_TRACE(portable ? "portable" : "per user");
        StartupWorld w;
        const std::string ini = portable ? "bin/tool.ini" : "config/tool/tool.ini";
        writeFile(w.path(ini), "[Prefs]\r\nTargetDir=" + w.path("gone") + "\r\n");
        w.start();
        const std::string fallback = w.path(portable ? "bin/" : "docs/");
        EXPECT_EQ(w.state.targetDir, w.path("gone/"));
        EXPECT_EQ(w.state.saveName, fallback + "tool.scanlist.txt");
        EXPECT_EQ(w.state.logName, fallback + "tool.log");
    }
    StartupWorld w;
    w.tree.dir("out");
    writeFile(w.path("config/tool/tool.ini"), "[Prefs]\r\nTargetDir=" + w.path("out") + "\r\n");
    w.start();
    EXPECT_EQ(w.state.saveName, w.path("out/tool.scanlist.txt"));
}

// With no per-user data home, settings are skipped and their file names stay empty, so nothing
// lands in the working folder. The working folder is moved to docs/ so that any such write would
// show up there as docs/tool.
TEST(StartupTest, WithoutADataFolderNothingIsKeptRelativeToTheWorkingFolder) {
    StartupWorld w;
    w.env.applData.clear();
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(w.path("docs"));
    w.start();
    closeDown(w.targets, w.context, w.actions());
    // Restored right after the run so later tests in the process start from the original working
    // folder.
    std::filesystem::current_path(before);

    EXPECT_TRUE(w.state.skipIni);
    EXPECT_EQ(w.state.iniName, "");
    EXPECT_EQ(w.state.incListName, "");
    EXPECT_FALSE(std::filesystem::exists(w.path("docs/tool")));
    EXPECT_EQ(w.state.saveName, w.path("docs/tool.scanlist.txt"));
    EXPECT_THAT(w.log.lines(), Contains(EndsWith("Data_folder=none")));
}

// -I ignores the file's Limit=5, leaving the default item limit, and close-down leaves the file
// byte for byte as it was.
TEST(StartupTest, MinusIKeepsTheSettingsFileOutOfPlay) {
    StartupWorld w;
    writeFile(w.path("config/tool/tool.ini"), "[Prefs]\r\nLimit=5\r\n");
    const std::string before = readFile(w.path("config/tool/tool.ini"));
    w.start({"-I"});
    EXPECT_TRUE(w.state.skipIni);
    EXPECT_EQ(w.state.itemLimit, 500000);
    closeDown(w.targets, w.context, w.actions());
    EXPECT_EQ(readFile(w.path("config/tool/tool.ini")), before);
    // The lists are still loaded and saved.
    EXPECT_THAT(w.calls, ElementsAre("lists", "preview", "include", "skip", "files"));

    // With -i and no settings file yet, none is created either.
    StartupWorld fresh;
    fresh.start({"-i"});
    EXPECT_FALSE(std::filesystem::exists(fresh.state.iniName));
}

// -L turns on both full logging and the stopwatch in the activity log.
TEST(StartupTest, MinusLChecksBothLogSwitches) {
    StartupWorld w;
    w.start({"-L"});
    EXPECT_TRUE(w.log.logAll());
    EXPECT_TRUE(w.log.logStopwatch());
}

// The file asks for Auto=0, IncrScan=1 and Sort=S, and appendResults is set beforehand. Even so,
// -SF yields automatic scanning, an unsorted layout and no appending, and its flag is the first
// logged message.
TEST(StartupTest, ScanToFileForcesAnUnsortedListAndIgnoresItsKeys) {
    StartupWorld w;
    writeFile(w.path("config/tool/tool.ini"),
              "[Prefs]\r\nAuto=0\r\nIncrScan=1\r\n[Output]\r\nSort=S\r\n");
    w.criteria.appendResults = true;
    w.start({"-SF"});
    EXPECT_TRUE(w.state.scanToFile);
    EXPECT_EQ(w.state.sortOutput, Layout::Unsorted);
    EXPECT_FALSE(w.items.sorted());
    EXPECT_FALSE(w.criteria.appendResults);
    EXPECT_TRUE(w.state.autoScan);
    EXPECT_EQ(w.messages().front(), "Scan_to_file=Yes");
}

// initInProgress stays set from startUp until completeStartup. The messages show the version line,
// creation and use of the new settings file, the initial scan folder and the completion line, in
// that order.
TEST(StartupTest, StartUpLogsItsStepsInOrder) {
    StartupWorld w;
    w.start();
    EXPECT_TRUE(w.state.initInProgress);
    logInitialScan(w.state, w.log);
    completeStartup(w.state, w.log);
    EXPECT_FALSE(w.state.initInProgress);

    const std::string ini = w.path("config/tool/tool.ini");
    const std::string docs = w.path("docs/");
    EXPECT_THAT(w.messages(),
                ElementsAre("tool - Version 1.3.5 - " + w.state.copyright, "Config_created=" + ini,
                            "Config=" + ini, "Initial Scan=" + docs, "Initial_directory=" + docs,
                            "Initialization=Complete"));
    // Before the settings are read, and with the scan history off, the drop-down holds the
    // built-in entries.
    EXPECT_EQ(w.state.scanHistory, BuiltInScanArguments);
    EXPECT_EQ(w.criteria.scanArgument, "*.*");
}

TEST(StartupTest, ShutDownLogsItsStepsInOrderAndWritesTheFile) {
    StartupWorld w;
    writeFile(w.path("config/tool/tool.ini"),
              "[Prefs]\r\nShst=1\r\nSdir=1\r\nLogs=1\r\n[Form]\r\nWinT=1\r\n");
    w.start();
    // clear("") leaves one empty first message, which the check below skips with begin() + 1.
    w.log.clear("");
    w.window.top = 42;
    w.state.selectedDir = w.path("docs/");
    w.state.scanHistory = {"*.a", "*.b"};

    // Close-down sets both the closeDown and cancelStopEsc flags and runs the callbacks, including
    // the log one. It logs each saved item and writes the window position, theme, directory and
    // drive back to the settings file.
    closeDown(w.targets, w.context, w.actions());
    EXPECT_TRUE(w.state.closeDown);
    EXPECT_TRUE(w.state.cancelStopEsc);
    const auto messages = w.messages();
    EXPECT_THAT(std::vector<std::string>(messages.begin() + 1, messages.end()),
                ElementsAre("Closing_down=Yes", "Include_list_saved=Yes", "Exclude_list_saved=Yes",
                            "File_list_saved=Yes", "Window_position_saved=Yes",
                            "Bookmarks_saved=Yes", "History_saved=Yes", "Address_saved=Yes",
                            "Directory_saved=Yes", "Close_complete=Yes"));
    EXPECT_THAT(w.calls, ElementsAre("lists", "preview", "include", "skip", "files", "log"));

    const IniDocument file = fixture::readIni(w.state.iniName);
    EXPECT_EQ(file.readInteger("Form", "WinT", 0), 42);
    EXPECT_EQ(file.readText("Form", "Theme", ""), "Windows");
    EXPECT_EQ(file.readText("Prefs", "mDir", ""), w.path("docs/"));
    // mDrv is stored as a number: the character code of '/'.
    EXPECT_EQ(file.readInteger("Prefs", "mDrv", 0), '/');
    EXPECT_EQ(file.readInteger("Prefs", "Scann", 0), 2);
    EXPECT_TRUE(w.ui.messages.empty());
}

// With every save switch off, close-down logs only its first and last step and leaves the file as
// it was.
TEST(StartupTest, ShutDownWithEverythingOffWritesNothing) {
    StartupWorld w;
    writeFile(w.path("config/tool/tool.ini"),
              "[Form]\r\nSwin=0\r\n[Prefs]\r\nSfav=0\r\nSaveAddr=0\r\nSinc=0\r\nSexc=0\r\n"
              "Sflst=0\r\n");
    w.start();
    const std::string before = readFile(w.state.iniName);
    w.log.clear("");
    closeDown(w.targets, w.context, w.actions());
    EXPECT_THAT(w.messages(), ElementsAre("", "Closing_down=Yes", "Close_complete=Yes"));
    EXPECT_EQ(readFile(w.state.iniName), before);

    // A settings file that vanished is not made again.
    std::filesystem::remove(w.state.iniName);
    // Removing the file first checks that a second close-down does not rewrite it and shows no
    // message.
    closeDown(w.targets, w.context, w.actions());
    EXPECT_FALSE(std::filesystem::exists(w.state.iniName));
    EXPECT_THAT(w.ui.messages, IsEmpty());
}

}  // namespace
}  // namespace kestrix
