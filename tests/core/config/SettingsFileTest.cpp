/*
 * Tests the settings file as a whole. setDefaults(true, ...) reads it at start-up and creates it
 * when absent, and setDefaults(false, ...) reads it again for "Reset selection criteria".
 * saveSettings and closeDown write it. Each SettingKey in the schema ties a section and key to a
 * field, reached with getSetting and setSetting through ConfigTargets. The cases cover first
 * creation, a round trip of every key, malformed and out-of-range values, the Disable switch,
 * counted lists such as bookmarks and history, and window geometry. They also cover refusal of
 * values with line breaks, the locale's encoding, and fallbacks for the start folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

#include "ConfigFixture.h"
#include "TestLocale.h"
#include "core/config/IniDocument.h"
#include "core/config/SaveSettings.h"
#include "core/config/SetDefaults.h"
#include "core/config/SettingsSchema.h"
#include "core/config/Shutdown.h"
#include "platform/LocaleText.h"

namespace kestrix {
namespace {

using fixture::ConfigWorld;
using fixture::folderNames;
using fixture::readFile;
using fixture::writeFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives the "Section/Key" form used in traces, in the set of switches and in the Config_refused
// log lines.
std::string name(const SettingKey& key) {
    return std::string(key.section) + "/" + std::string(key.key);
}

// A world whose settings file lives in its temporary folder; the start folder is the computer
// level so that no "Invalid startup directory" line gets in the way.
struct SettingsWorld : ConfigWorld {
    SettingsWorld() {
        state.iniName = tree.path("kestrix.ini");
        state.startupDir = std::string(ThisPC);
    }
    // Writes the given text as the settings file, then runs the start-up read.
    void start(const std::string& ini) {
        writeFile(state.iniName, ini);
        setDefaults(true, "", targets, context);
    }
    // Reads the settings file back into an IniDocument so a case can inspect what was written.
    IniDocument file() const { return fixture::readIni(state.iniName); }
};

// A value of the key's type that differs from its default and from its start value, so that a
// key that is not written or not read shows.
SettingValue changedValue(const SettingKey& key, int row, ConfigTargets& targets) {
    // Booleans flip. Integers take 10 + row so that neighbouring keys differ. When that passes the
    // key's max, the max is used, or the min if the current value already is the max. Example: row
    // 5, range 0..3, current 3 gives 15 > 3, so the result is 0.
    switch (valueType(key)) {
        case ValueType::Boolean:
            return !std::get<bool>(getSetting(key, targets));
        case ValueType::Integer: {
            std::int64_t n = 10 + row;
            if (n > key.range.max)
                n = std::get<std::int64_t>(getSetting(key, targets)) == key.range.max
                        ? key.range.min
                        : key.range.max;
            return n;
        }
        case ValueType::Text:
            // Keys bound to a Layout field take "S". Every other text value includes the key's
            // name, so no two keys share a value.
            if (std::holds_alternative<FieldRef<Layout>>(key.slot))
                return std::string("S");
            // Blanks at both ends, an equals sign, a section-like part, a TAB, non-ASCII.
            return " v=" + name(key) + " [Init] \xC3\xA9\t";
    }
    // Each ValueType case returns above; this return only ends the function.
    return false;
}

TEST(SettingsFileTest, FirstStartCreatesTheFileWithOnlyVersionAndCreated) {
    SettingsWorld w;
    // No file exists yet, so start-up creates it.
    setDefaults(true, "", w.targets, w.context);

    // The new file has a UTF-8 mark and only [Init] with Version and Created, the time taken from
    // the world's fixed clock.
    EXPECT_EQ(readFile(w.state.iniName),
              "\xEF\xBB\xBF[Init]\r\nVersion=Kestrix Version 1.3.5\r\n"
              "Created=" +
                  formatLocaleDateTime(w.clock.fixed) + "\r\n");
    // Creation is reported first, then the file being used.
    EXPECT_THAT(w.messages(),
                ElementsAre("Config_created=" + w.state.iniName, "Config=" + w.state.iniName));
    EXPECT_FALSE(w.state.skipIni);
    EXPECT_TRUE(w.window.applyGeometry);
    EXPECT_THAT(folderNames(w.tree.root()), ElementsAre("kestrix.ini"));

    // Every option keeps its start value.
    SettingsWorld fresh;
    // A fresh world never read a file, so its values are the start values that creation must not
    // change.
    for (const SettingKey& key : settingKeys()) {
        SCOPED_TRACE(name(key));
        EXPECT_EQ(getSetting(key, w.targets), getSetting(key, fresh.targets));
    }
}

TEST(SettingsFileTest, EveryKeyMakesTheRoundTrip) {
    SettingsWorld before;
    // Start-up creates the file, so the round trip begins from the defaults.
    setDefaults(true, "", before.targets, before.context);

    // The switches that let the rest be written stay on; every other key changes.
    const std::set<std::string> switches = {"Form/Swin",  "Prefs/Sfav", "Prefs/SaveAddr",
                                            "Prefs/UTF8", "Prefs/Or",   "Prefs/And",
                                            "Prefs/Not"};
    // row counts every key, the skipped switches included, so each changed integer follows its
    // key's place in the schema.
    int row = 0;
    for (const SettingKey& key : settingKeys()) {
        if (!switches.count(name(key))) {
            ASSERT_TRUE(setSetting(key, before.targets, changedValue(key, row, before.targets)));
        }
        ++row;
    }
    before.criteria.combine = Combine::Not;
    before.state.selectedDir = before.state.mruDir;  // shut-down remembers the current folder
    before.histories.bookmarks = {"/b1/", "/b 2/"};
    before.criteria.scanArgument = "*.zz";
    before.state.scanHistory = {"*.x", "*.y", "*.zz"};
    before.histories.addressText = "/a0/";
    before.histories.addresses = {"/a1/"};
    // Both the save and the shut-down write the file before the second world reads a copy of it.
    ASSERT_TRUE(saveSettings(before.state.iniName, before.targets, before.context));
    closeDown(before.targets, before.context, {});

    SettingsWorld after;
    // The second world reads the copied file at start-up; every schema key must then equal the
    // changed value.
    writeFile(after.state.iniName, readFile(before.state.iniName));
    setDefaults(true, "", after.targets, after.context);
    for (const SettingKey& key : settingKeys()) {
        SCOPED_TRACE(name(key));
        EXPECT_EQ(getSetting(key, after.targets), getSetting(key, before.targets));
    }
    EXPECT_EQ(after.criteria.combine, Combine::Not);
    EXPECT_EQ(after.histories.bookmarks, before.histories.bookmarks);
    EXPECT_EQ(after.criteria.scanArgument, "*.zz");
    EXPECT_EQ(after.state.scanHistory, before.state.scanHistory);
    EXPECT_EQ(after.histories.addressText, "/a0/");
    EXPECT_EQ(after.histories.addresses, before.histories.addresses);
    // Reading a complete file shows no message and leaves no extra file.
    EXPECT_TRUE(after.ui.messages.empty());
    EXPECT_THAT(folderNames(after.tree.root()), ElementsAre("kestrix.ini"));
}

TEST(SettingsFileTest, MalformedValuesYieldTheirDefaults) {
    SettingsWorld w;
    IniDocument ini;
    // Every non-text key, and every text key bound to a Layout, gets "1x", a value none of them
    // accepts.
    for (const SettingKey& key : settingKeys()) {
        if (valueType(key) != ValueType::Text || std::holds_alternative<FieldRef<Layout>>(key.slot))
            ini.write(key.section, key.key, "1x");
    }
    w.start(ini.text());

    // Each affected key must keep the value of a world that never read a file.
    ConfigWorld fresh;
    for (const SettingKey& key : settingKeys()) {
        SCOPED_TRACE(name(key));
        if (valueType(key) == ValueType::Text &&
            !std::holds_alternative<FieldRef<Layout>>(key.slot))
            continue;
        EXPECT_EQ(getSetting(key, w.targets), getSetting(key, fresh.targets));
    }
}

TEST(SettingsFileTest, NumbersOutsideTheirRangeAreClampedOrBad) {
    struct Case {
        const char* key;
        const char* stored;
        std::int64_t read;
    };
    // StpInt below 1 reads as 1 and above 1000000 as 1000000, and hex is accepted. Limit 0 gives
    // 1, Hist -3 gives 0, Fav1 5000 gives 1000 and FontSize 100000 gives 200. ComboRename 5 gives
    // 0 while 1 is kept.
    const Case cases[] = {
        {"StpInt", "0", 1},      {"StpInt", "-5", 1},         {"StpInt", "99999999", 1000000},
        {"StpInt", "0x10", 16},  {"Limit", "0", 1},           {"Hist", "-3", 0},
        {"Fav1", "5000", 1000},  {"FontSize", "100000", 200}, {"ComboRename", "5", 0},
        {"ComboRename", "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        SettingsWorld w;
        // Shst=1 comes first because with it off Hist is not read at all.
        w.start(std::string("[Prefs]\r\nShst=1\r\n") + c.key + "=" + c.stored + "\r\n");
        EXPECT_EQ(getSetting(*findSettingKey("Prefs", c.key), w.targets), SettingValue(c.read));
    }
    SettingsWorld w;
    // Out-of-range size keys leave both units at KBytes.
    w.start("[Size]\r\nmnb=7\r\nmxb=-1\r\n");
    EXPECT_EQ(w.criteria.sizeMin.unit, SizeUnit::KBytes);
    EXPECT_EQ(w.criteria.sizeMax.unit, SizeUnit::KBytes);
}

TEST(SettingsFileTest, DisableStopsReadingAndWriting) {
    SettingsWorld w;
    // Disable=1 stops the read: Limit keeps 500000, Sdir stays off, geometry is not applied and no
    // "Config=" message appears.
    const std::string ini =
        "[Init]\r\nDisable=1\r\n[Prefs]\r\nLimit=5\r\nSdir=1\r\n[Form]\r\nWinT=3\r\n";
    w.start(ini);
    EXPECT_TRUE(w.state.skipIni);
    EXPECT_EQ(w.state.itemLimit, 500000);
    EXPECT_FALSE(w.state.saveDir);
    EXPECT_FALSE(w.window.applyGeometry);
    EXPECT_THAT(w.messages(), Not(::testing::Contains(HasSubstr("Config="))));

    // saveSettings returns false and shut-down writes nothing, so the file stays byte for byte.
    EXPECT_FALSE(saveSettings(w.state.iniName, w.targets, w.context));
    closeDown(w.targets, w.context, {});
    EXPECT_EQ(readFile(w.state.iniName), ini);
}

TEST(SettingsFileTest, ListsReadNoFurtherThanTheirCountAndSize) {
    SettingsWorld w;
    // With Fav1=5, the bookmarks come from F1txt3 up to F1txt7. The empty F1txt4 is skipped and
    // F1txt8 is not read.
    w.start(
        "[Prefs]\r\nFav1=5\r\nF1txtn=20\r\nF1txt3=/3/\r\nF1txt4=\r\nF1txt5=/5/\r\nF1txt6=/6/\r\n"
        "F1txt7=/7/\r\nF1txt8=/8/\r\n");
    EXPECT_THAT(w.histories.bookmarks, ElementsAre("/3/", "/5/", "/6/", "/7/"));

    // Without Fav1 and F1txtn, F1txt7 is not read, as the result of two entries shows.
    SettingsWorld missingCount;
    missingCount.start("[Prefs]\r\nF1txt3=/3/\r\nF1txt6=/6/\r\nF1txt7=/7/\r\n");
    EXPECT_THAT(missingCount.histories.bookmarks, ElementsAre("/3/", "/6/"));

    // Scan history on without a count: only Scan0 is tried, and the drop-down's built-in
    // entries go even when there is no Scan0.
    SettingsWorld history;
    // The history holds built-in entries beforehand, so emptying it shows.
    history.state.scanHistory = {"*.*", "*.txt"};
    history.start("[Prefs]\r\nShst=1\r\nScan1=*.b\r\n");
    // Only Scan0 is tried, so Scan1 is ignored. The history ends up empty and the scan argument is
    // "*.*".
    EXPECT_TRUE(history.state.scanHistory.empty());
    EXPECT_EQ(history.criteria.scanArgument, "*.*");

    // History and addresses off: their keys are not read.
    SettingsWorld off;
    off.state.scanHistory = {"*.*"};
    off.start(
        "[Prefs]\r\nShst=0\r\nScann=1\r\nScan0=*.b\r\nHist=3\r\nSaveAddr=0\r\nAddrn=1\r\n"
        "Addr0=/a/\r\nAddressSize=4\r\n");
    EXPECT_THAT(off.state.scanHistory, ElementsAre("*.*"));
    // historySize and addressSize keep 17 because Hist and AddressSize are not read.
    EXPECT_EQ(off.state.historySize, 17);
    EXPECT_TRUE(off.histories.addresses.empty());
    EXPECT_EQ(off.state.addressSize, 17);
}

TEST(SettingsFileTest, AShrunkListLeavesTheKeysAboveItsCount) {
    SettingsWorld w;
    // F1txtn=4 gives four bookmarks. Shut-down then writes one: the count becomes 1, F1txt3 is
    // overwritten and F1txt4 to F1txt6 stay in the file.
    w.start("[Prefs]\r\nF1txtn=4\r\nF1txt3=/3/\r\nF1txt4=/4/\r\nF1txt5=/5/\r\nF1txt6=/6/\r\n");
    w.histories.bookmarks = {"/new/"};
    closeDown(w.targets, w.context, {});

    const IniDocument file = w.file();
    EXPECT_EQ(file.readInteger("Prefs", "F1txtn", 0), 1);
    EXPECT_EQ(file.readText("Prefs", "F1txt3", ""), "/new/");
    EXPECT_EQ(file.readText("Prefs", "F1txt6", ""), "/6/");

    // The next start reads only as many keys as the count says, so the stale keys do not come
    // back.
    setDefaults(true, "", w.targets, w.context);
    EXPECT_THAT(w.histories.bookmarks, ElementsAre("/new/"));
}

TEST(SettingsFileTest, GeometryNeedsStartUpAndSwin) {
    // [Form10] holds only WinL; its other keys are missing.
    const std::string ini =
        "[Form]\r\nSwin=1\r\nWinT=10\r\nWinL=20\r\nWinH=300\r\nWinW=400\r\nTheme=Cobalt "
        "XEMedia\r\n[Form10]\r\nWinL=7\r\n";
    SettingsWorld w;
    w.start(ini);
    EXPECT_TRUE(w.window.applyGeometry);
    EXPECT_EQ(w.window.top, 10);
    EXPECT_EQ(w.window.width, 400);
    EXPECT_EQ(w.window.themeName, "Cobalt XEMedia");
    // The dialogs' missing keys default to the main window's geometry just read.
    EXPECT_EQ(w.state.form8Height, 300);
    // form10Left comes from [Form10], while form10Top falls back to the main window's WinT.
    EXPECT_EQ(w.state.form10Left, 7);
    EXPECT_EQ(w.state.form10Top, 10);

    // "Reset selection criteria" does not read them again.
    w.window.top = 99;
    // The reset neither applies geometry nor rereads it, so top keeps 99.
    setDefaults(false, "", w.targets, w.context);
    EXPECT_FALSE(w.window.applyGeometry);
    EXPECT_EQ(w.window.top, 99);

    // Swin 0: ignored though present, and not written at shut-down.
    SettingsWorld off;
    off.start("[Form]\r\nSwin=0\r\nWinT=10\r\n");
    EXPECT_FALSE(off.window.applyGeometry);
    // With Swin=0, WinT is not read and top keeps its start value.
    EXPECT_EQ(off.window.top, 0);
    off.window.top = 55;
    closeDown(off.targets, off.context, {});
    // The file's WinT stays 10, so the window was not written at shut-down.
    EXPECT_EQ(off.file().readInteger("Form", "WinT", 0), 10);
    EXPECT_FALSE(off.logged("Window_position_saved=Yes"));
}

TEST(SettingsFileTest, ResetSelectionCriteriaEmptiesTheListAndReadsTheRestAgain) {
    SettingsWorld w;
    // The file sets fp and Limit; the values set in the world afterwards are what the reset must
    // overwrite or keep.
    w.start("[File]\r\nfp=1\r\n[Prefs]\r\nLimit=9\r\n");
    w.items.add("line");
    w.criteria.matchPath = false;
    w.criteria.createdDateFrom.enabled = true;
    w.criteria.modifiedDateFrom.enabled = true;
    w.criteria.sizeMax.value = "";
    w.criteria.sizeMin.value = "12";
    w.state.itemLimit = 1;

    // The reset empties the items and reads the file again, so Limit gives 9 and matchPath returns
    // to true.
    setDefaults(false, "", w.targets, w.context);
    EXPECT_TRUE(w.items.empty());
    EXPECT_TRUE(w.criteria.matchPath);
    EXPECT_EQ(w.state.itemLimit, 9);
    // createdDateFrom stays enabled. modifiedDateFrom is disabled and set to the clock's day, and
    // createdTimeTo is set to the clock's time.
    EXPECT_TRUE(w.criteria.createdDateFrom.enabled);
    EXPECT_FALSE(w.criteria.modifiedDateFrom.enabled);
    EXPECT_EQ(w.criteria.modifiedDateFrom.day, w.clock.fixed.dayNumber());
    EXPECT_EQ(w.criteria.createdTimeTo.msOfDay, w.clock.fixed.msOfDay());
    // An empty sizeMax becomes "999999999", while sizeMin keeps "12".
    EXPECT_EQ(w.criteria.sizeMax.value, "999999999");
    EXPECT_EQ(w.criteria.sizeMin.value, "12");
}

TEST(SettingsFileTest, ScanToFileNeitherReadsNorWritesAutoSortAndIncrScan) {
    // In scan-to-file mode, Auto, IncrScan and Sort are neither read nor written.
    const std::string ini = "[Prefs]\r\nAuto=0\r\nIncrScan=1\r\n[Output]\r\nSort=S\r\n";
    SettingsWorld w;
    w.state.scanToFile = true;
    w.state.sortOutput = Layout::Unsorted;
    w.items.setSorted(false);
    w.start(ini);
    // autoScan stays true despite Auto=0, sortOutput stays Unsorted, and appendResults stays false
    // despite IncrScan=1.
    EXPECT_TRUE(w.state.autoScan);
    EXPECT_EQ(w.state.sortOutput, Layout::Unsorted);
    EXPECT_FALSE(w.criteria.appendResults);
    EXPECT_FALSE(w.items.sorted());

    ASSERT_TRUE(saveSettings(w.state.iniName, w.targets, w.context));
    const IniDocument file = w.file();
    // After the save, the file still holds the values that were there, since none of the three
    // keys was written.
    EXPECT_EQ(file.value("Prefs", "Auto"), "0");
    EXPECT_EQ(file.value("Prefs", "IncrScan"), "1");
    EXPECT_EQ(file.value("Output", "Sort"), "S");

    // Out of that mode "-" makes the list unsorted.
    SettingsWorld unsorted;
    unsorted.start("[Output]\r\nSort=-\r\n");
    EXPECT_FALSE(unsorted.items.sorted());
}

TEST(SettingsFileTest, ALineBreakCannotInjectKeys) {
    SettingsWorld w;
    w.start("[Prefs]\r\nTargetDir=/old/\r\nSdir=1\r\n");
    // The target folder holds a CRLF and a section header, and the middle bookmark holds LFs.
    w.state.targetDir = "/x/\r\n[Init]\r\nDisable=1\r\n";
    w.histories.bookmarks = {"/a/", "/b\n[Init]\nDisable=1/", "/c/"};
    // The save still succeeds. A refused key keeps its old value in the file, and each refusal is
    // logged as Config_refused with section and key.
    ASSERT_TRUE(saveSettings(w.state.iniName, w.targets, w.context));
    // A selected folder with a line break makes shut-down refuse mDir, so that key is never
    // written.
    w.state.selectedDir = "/new\nline/";
    closeDown(w.targets, w.context, {});

    const IniDocument file = w.file();
    EXPECT_FALSE(file.value("Init", "Disable"));
    EXPECT_EQ(file.readText("Prefs", "TargetDir", ""), "/old/");
    // The refused bookmark is left out, so the count is 2 and "/c/" moves up to F1txt4.
    EXPECT_EQ(file.readInteger("Prefs", "F1txtn", 0), 2);
    EXPECT_EQ(file.readText("Prefs", "F1txt4", ""), "/c/");
    EXPECT_FALSE(file.value("Prefs", "mDir"));
    EXPECT_TRUE(w.logged("Config_refused=Prefs/TargetDir"));
    EXPECT_TRUE(w.logged("Config_refused=Prefs/F1txt"));
    EXPECT_TRUE(w.logged("Config_refused=Prefs/mDir"));
}

// Written with UTF8=0 under a Latin-1 locale, the file has no byte-order mark and is no UTF-8:
// start-up reads it in the locale's character set and writes it back byte for byte.
TEST(SettingsFileTest, ALatin1FileComesBackByteForByte) {
    const fixture::MadeLocale& latin1 = fixture::madeLocale("fr_FR", "ISO-8859-1");
    if (!latin1.problem.empty())
        GTEST_SKIP() << latin1.problem;
    fixture::ScopedLocale locale(latin1);
    ASSERT_TRUE(locale.active());
    SettingsWorld world;
    // fromLocaleEncoding turns the file's Latin-1 byte into UTF-8 in memory.
    world.context.fromLocale = fromLocaleEncoding;
    const std::string ini = "[Prefs]\r\nUTF8=0\r\nCust1=*.caf\xE9 *.txt\r\n";
    world.start(ini);
    EXPECT_FALSE(world.state.utf8);
    EXPECT_EQ(world.state.custOpt[0], "*.caf\xC3\xA9 *.txt");
    // Start-up writes the file back, and the bytes are unchanged, with no mark added.
    EXPECT_EQ(readFile(world.state.iniName), ini);
}

TEST(SettingsFileTest, SaveKeepsUnknownKeysAndWritesInItsOrder) {
    SettingsWorld w;
    // Mine is unknown to the schema and must be kept.
    w.start("[Init]\r\nVersion=old\r\nCreated=then\r\n[Prefs]\r\nMine=kept\r\n");
    ASSERT_TRUE(saveSettings(w.state.iniName, w.targets, w.context));
    const std::string text = readFile(w.state.iniName);
    // Schema keys for [Prefs] go after the kept unknown key. Version is replaced, Created is kept
    // and Modified is added.
    EXPECT_THAT(text, HasSubstr("Mine=kept\r\nAuto=1\r\nShst=0\r\n"));
    EXPECT_THAT(text, HasSubstr("[Init]\r\nVersion=Kestrix Version 1.3.5\r\nCreated=then\r\n"
                                "Modified="));
    // Sections in the order of first writing.
    EXPECT_LT(text.find("[Prefs]"), text.find("[Attr]"));
    // Sections appear in the order they are first written.
    EXPECT_LT(text.find("[Attr]"), text.find("[Confirm]"));
    EXPECT_LT(text.find("[Confirm]"), text.find("[Form]"));
    EXPECT_TRUE(w.logged("Saved_Configuration=" + w.state.iniName));
    EXPECT_THAT(folderNames(w.tree.root()), ElementsAre("kestrix.ini"));
}

TEST(SettingsFileTest, AFileThatCannotBeWrittenIsReported) {
    SettingsWorld w;
    // The folder does not exist, so the settings file cannot be created.
    w.state.iniName = w.tree.path("missing/kestrix.ini");
    setDefaults(true, "", w.targets, w.context);
    EXPECT_TRUE(w.state.skipIni);  // creation failed
    // Failed creation at start-up shows no message.
    EXPECT_TRUE(w.messages().empty());

    w.state.skipIni = false;
    // With skipIni cleared, the save tries to write and reports "Cannot access:" with the path.
    EXPECT_FALSE(saveSettings(w.state.iniName, w.targets, w.context));
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_EQ(w.ui.messages[0].text, "Cannot access: " + w.state.iniName);
}

TEST(SettingsFileTest, InitialDirectoryFallsBack) {
    struct Case {
        const char* name;
        std::string startupDir;
        bool saveDir;
        std::string mruDir;
        std::string selected;  // "docs" for the documents folder
        std::vector<std::string> logged;
    };
    // A startup folder without '/' gets one, and This PC is kept. A missing startup folder falls
    // back to the documents folder with a log line. With saveDir on, the remembered folder wins,
    // and a missing one falls back to the startup folder with a log line.
    const Case cases[] = {
        {"startup folder", "start", false, "", "start/", {}},
        {"This PC", std::string(ThisPC), false, "", std::string(ThisPC), {}},
        {"missing startup folder", "gone/", false, "", "docs", {"Invalid startup directory: "}},
        {"remembered folder", std::string(ThisPC), true, "start/", "start/", {}},
        {"missing remembered folder", "start/", true, "gone/", "start/", {"Invalid mru: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsWorld w;
        w.tree.dir("start");
        w.tree.dir("docs");
        // skipIni stops the file from being read, so only the folder rules act.
        w.state.skipIni = true;
        w.state.myDocs = w.tree.path("docs/");
        // Maps names into the temporary tree and leaves ThisPC as it is.
        auto at = [&](const std::string& p) { return p == ThisPC ? p : w.tree.path(p); };
        w.state.startupDir = at(c.startupDir);
        w.state.saveDir = c.saveDir;
        w.state.mruDir = at(c.mruDir);
        setDefaults(true, "", w.targets, w.context);
        EXPECT_EQ(w.state.selectedDir, c.selected == "docs" ? w.state.myDocs : at(c.selected));
        ASSERT_EQ(w.messages().size(), c.logged.size());
        // Each logged message names the missing "gone/" folder inside the tree.
        for (std::size_t i = 0; i < c.logged.size(); ++i)
            EXPECT_THAT(w.messages()[i], HasSubstr(c.logged[i] + w.tree.root() + "gone/"));
    }
}

TEST(SettingsFileTest, AWindowBeyondTheScreenMovesToItsEdge) {
    WindowSettings window;
    window.left = 5000;
    window.top = -20;
    window.width = 800;
    window.height = 600;
    // On a 1920x1080 desktop, left 5000 moves to 1920 - 800 = 1120. A top of -20 is left alone. A
    // top of 1081 moves to 1080 - 600 = 480.
    keepOnScreen(window, 1920, 1080);
    EXPECT_EQ(window.left, 1120);
    EXPECT_EQ(window.top, -20);
    window.top = 1081;
    keepOnScreen(window, 1920, 1080);
    EXPECT_EQ(window.top, 480);
}

TEST(SettingsFileTest, AWindowLargerThanTheDesktopShrinksToIt) {
    WindowSettings window;
    window.left = 10;
    window.top = 20;
    window.width = window.height = window.split = window.split2 = 100000;
    // Sizes larger than the desktop shrink to it: width and split to 1920, height and split2 to
    // 1080. left stays where it was.
    keepOnScreen(window, 1920, 1080);
    EXPECT_EQ(window.width, 1920);
    EXPECT_EQ(window.height, 1080);
    EXPECT_EQ(window.split, 1920);
    EXPECT_EQ(window.split2, 1080);
    EXPECT_EQ(window.left, 10);
    // Negative sizes and splits become 0.
    window.width = window.height = window.split = window.split2 = -5;
    keepOnScreen(window, 1920, 1080);
    EXPECT_EQ(window.width, 0);
    EXPECT_EQ(window.split2, 0);
}

}  // namespace
}  // namespace kestrix
