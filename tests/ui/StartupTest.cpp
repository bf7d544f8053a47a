// The main window's start-up against a configuration home of its own: the settings file it
// creates or reads, what the window shows of it, the command-line options, the style, and
// "Reset selection criteria".
#include <QAction>
#include <QCompleter>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>

#include "UiTestSupport.h"
#include "ui/Themes.h"

namespace kestrix::ui::test {

namespace {

// The start folder the tree moves to, converted from the std::string that ProgramHome holds.
QString documentsText(const ProgramHome& home) {
    return QString::fromStdString(home.documents());
}

// Returns the entries in index order, so after sorting the combo box the list shows the sorted
// order.
QStringList comboItems(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The lines of `lines` that are also in `wanted`, in their order.
QStringList onlyThese(const QStringList& lines, const QStringList& wanted) {
    QStringList kept;
    for (const QString& line : lines) {
        if (wanted.contains(line))
            kept << line;
    }
    return kept;
}

// QAbstractButton covers the check boxes the criteria are shown with.
bool checked(WindowHarness& harness, const char* name) {
    return harness.find<QAbstractButton>(name)->isChecked();
}

}  // namespace

// The style is application-wide and outlives each harness, so cleanup puts "Windows" back after
// every test function.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void startLogsItsStepsAndCreatesTheSettingsFile_data();
    void startLogsItsStepsAndCreatesTheSettingsFile();
    void firstStartShowsTheStartValues();
    void settingsAreShownInTheWindow();
    void storedGeometryIsTakenAndKeptOnTheDesktop_data();
    void storedGeometryIsTakenAndKeptOnTheDesktop();
    void everyStyleCanBeChosenAndAnUnknownOneIsReported();
    void scanToFileModeForcesItsSettingsAndScansToTheFile();
    void resetRestoresCriteriaDefaultsAndReadsTheFileAgain();
};

void StartupTest::cleanup() {
    setTheme(QStringLiteral("Windows"));
}

// settingsUsed is false for both "-i" and "-I", and logAll is true for both "-l" and "-L". The
// options are also recognised among other arguments, such as a folder path.
void StartupTest::startLogsItsStepsAndCreatesTheSettingsFile_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("settingsUsed");
    QTest::addColumn<bool>("logAll");
    QTest::newRow("none") << QStringList() << true << false;
    QTest::newRow("-l") << QStringList({"-l"}) << true << true;
    QTest::newRow("-L among others") << QStringList({"/tmp", "-L"}) << true << true;
    QTest::newRow("-i") << QStringList({"-i"}) << false << false;
    QTest::newRow("-I with -l") << QStringList({"-I", "-l"}) << false << true;
}

void StartupTest::startLogsItsStepsAndCreatesTheSettingsFile() {
    QFETCH(QStringList, options);
    QFETCH(bool, settingsUsed);
    QFETCH(bool, logAll);
    ProgramHome home;
    std::vector<std::string> args;
    for (const QString& option : options)
        args.push_back(option.toStdString());
    WindowHarness harness(home, args);

    const QString ini = home.settingsPath();
    const QString docs = documentsText(home);
    QStringList expected = {"kestrix - Version 1.3.5 - " +
                            QString::fromStdString(harness.window().state().copyright)};
    // Only when a settings file is used is it created and then read; with "-i" or "-I" neither
    // line appears.
    if (settingsUsed)
        expected << "Config_created=" + ini << "Config=" + ini;
    // The tree moves to the start folder, which AutoScan scans (without its sub-folders).
    expected << "Initial Scan=" + docs << "Scan=*.*"
             << "Scanning=" + docs;
    // The style line is logged only when all commands are logged.
    if (logAll)
        expected << "Style set to: Windows";
    expected << "Initial_directory=" + docs << "Initialization=Complete";
    const QStringList logged = harness.logMessages();
    if (logAll) {
        // Log all commands adds the tree's steps (which depend on the volumes: here the test's
        // temporary folders).
        QVERIFY(std::any_of(logged.begin(), logged.end(), [](const QString& line) {
            return line.startsWith("GetDrives= This PC Add_Child=/");
        }));
        QVERIFY(logged.contains("Scan_Change_directory=" + docs));
        QVERIFY(logged.contains("AutoScan=" + docs));
        // With logging on, extra steps are interleaved, so only the order of the expected lines is
        // checked.
        QCOMPARE(onlyThese(logged, expected), expected);
    } else {
        // Without "-l" the log must be exactly the expected lines, nothing more.
        QCOMPARE(logged, expected);
    }
    QCOMPARE(harness.find<QAction>("LogAll1")->isChecked(), logAll);
    // One option turns on both LogAll1 and LogStopwatch1.
    QCOMPARE(harness.find<QAction>("LogStopwatch1")->isChecked(), logAll);

    QCOMPARE(home.hasSettings(), settingsUsed);
    if (settingsUsed) {
        // Only the version stamp and the creation time: every other key has its default.
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file starts with a UTF-8 byte order mark and uses CRLF line ends.
        QVERIFY(file.readAll().startsWith("\xEF\xBB\xBF[Init]\r\n"));
        const QStringList lines = fileLines(ini);
        // Three lines: the section header, the version stamp and the creation time.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1], QStringLiteral("Version=Kestrix Version 1.3.5"));
        QVERIFY(lines[2].startsWith("Created="));
    }

    // "-i": shut-down writes nothing either.
    harness.window().close();
    // With the file in use it still exists after close; with "-i" close creates none.
    QCOMPARE(home.hasSettings(), settingsUsed);
}

void StartupTest::firstStartShowsTheStartValues() {
    ProgramHome home;
    WindowHarness harness(home, {});
    MainWindow& window = harness.window();
    QCOMPARE(window.windowTitle(), QStringLiteral("Kestrix Version 1.3.5"));
    // A first start shows the documents folder as the address and scans it, which finds nothing in
    // the fresh folder.
    QCOMPARE(harness.find<QComboBox>("ComboBox3")->currentText(), documentsText(home));
    // The start folder was scanned at start-up.
    QVERIFY(harness.statusText().startsWith("Items_Found=0 "));

    auto* scanBox = harness.find<QComboBox>("ComboBox1");
    QCOMPARE(scanBox->currentText(), QStringLiteral("*.*"));
    const QStringList builtIn = comboItems(scanBox);
    QCOMPARE(builtIn.size(), 10);
    QCOMPARE(builtIn.first(), QStringLiteral("*.*"));
    QCOMPARE(builtIn.last(), QStringLiteral("*.ntx *.uue *.b64 *.arj *.lzh *.cab *.zip *.rar"));
    // No completer is attached without ComboComp=1; the next test turns one on.
    QCOMPARE(scanBox->completer(), nullptr);
    QCOMPARE(harness.find<QTabWidget>("PageControl1")->currentIndex(), 0);

    // Criteria after a reset: all attributes, name and extension, sub-directories, ignore case.
    for (const char* on : {"AttrAnyCheck", "FilenamesCheck", "MatchNameCheck",
                           "MatchExtensionCheck", "SubDirectoriesCheck", "IgnoreCaseCheck"})
        QVERIFY2(checked(harness, on), on);
    for (const char* off : {"DirectoriesCheck", "MatchPathCheck", "RegularExpressionCheck",
                            "AppendCheck", "SizeMinCheck"})
        QVERIFY2(!checked(harness, off), off);
    QVERIFY(harness.find<QMenu>("Items1")->menuAction()->isEnabled());
    // The Items menu is enabled and the item list is sorted. Compare scan-to-file mode, where both
    // differ.
    QVERIFY(window.items().sorted());

    // Without stored geometry the window sits in the middle of the screen.
    // (The frame is only known once the window shows: it may push the centre by its width.)
    const QRect screen = window.screen()->availableGeometry();
    // The offset of the frame's centre from the screen's centre must be within one frame width on
    // each axis.
    const QPoint off = window.frameGeometry().center() - screen.center();
    const int frame = window.frameGeometry().width() - window.width();
    QVERIFY(qAbs(off.x()) <= frame && qAbs(off.y()) <= frame);
}

// D=1 turns DirectoriesCheck on, Y=0 turns AttrAnyCheck off, RgEx=1 turns regular expressions on
// and Case=0 turns IgnoreCaseCheck off. "-l" makes the style line appear in the log.
void StartupTest::settingsAreShownInTheWindow() {
    ProgramHome home;
    home.writeSettings({"[Attr]",
                        "D=1",
                        "Y=0",
                        "[File]",
                        "RgEx=1",
                        "Case=0",
                        "[Prefs]",
                        "Shst=1",
                        "Scan=*.log",
                        "Scann=3",
                        "Scan0=*.txt",
                        "Scan1=",
                        "Scan2=*.LOG",
                        "Scan3=*.never",
                        "ComboComp=1",
                        "ComboSort=1",
                        "Addrn=2",
                        "Addr0=/srv/",
                        "Addr1=/etc/",
                        "FontSize=15",
                        "Cust1=*.zz",
                        "[Form]",
                        "Theme=Cobalt XEMedia"});
    WindowHarness harness(home, {"-l"});

    QVERIFY(checked(harness, "DirectoriesCheck"));
    QVERIFY(!checked(harness, "AttrAnyCheck"));
    QVERIFY(checked(harness, "RegularExpressionCheck"));
    QVERIFY(!checked(harness, "IgnoreCaseCheck"));
    // With these settings the third tab's text gains a leading ">".
    QCOMPARE(harness.find<QTabWidget>("PageControl1")->tabText(2), QStringLiteral(">Attrib"));

    // The stored history replaces the built-in entries; an empty entry is skipped, and none past
    // the count is read. Sorted, the box still shows the stored text.
    auto* scanBox = harness.find<QComboBox>("ComboBox1");
    // Scann=3 reads Scan0 to Scan2. The empty Scan1 is dropped, and Scan3 lies past the count.
    QCOMPARE(comboItems(scanBox), QStringList({"*.LOG", "*.txt"}));
    // The current text comes from Scan= and need not be one of the history entries.
    QCOMPARE(scanBox->currentText(), QStringLiteral("*.log"));
    QVERIFY(scanBox->completer() != nullptr);
    QCOMPARE(harness.window().criteria().scanArgument, std::string("*.log"));

    // The stored addresses stand sorted, below the start folder the tree moved to.
    QCOMPARE(comboItems(harness.find<QComboBox>("ComboBox3")),
             QStringList({documentsText(home), "/etc/", "/srv/"}));
    QCOMPARE(harness.find<QComboBox>("ComboBox3")->currentText(), documentsText(home));
    // FontSize applies to both list views.
    QCOMPARE(harness.find<QListView>("ListBox1")->font().pointSize(), 15);
    QCOMPARE(harness.find<QListView>("ListBox2")->font().pointSize(), 15);

    auto* customScans = harness.find<QMenu>("ScanStringMenu");
    // The custom-scan menu is filled when it is about to show, so the signal is emitted by hand
    // before its actions are read.
    emit customScans->aboutToShow();
    QCOMPARE(customScans->actions().first()->text(), QStringLiteral("*.zz"));

    QCOMPARE(activeTheme(), QStringLiteral("Cobalt XEMedia"));
    QCOMPARE(harness.logCount("Style set to: Cobalt XEMedia"), 1);
}

void StartupTest::storedGeometryIsTakenAndKeptOnTheDesktop_data() {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // QRect::right() is left + width − 1, so one is added to get the first column past the
    // desktop.
    const int right = desktop.right() + 1;
    const int bottom = desktop.bottom() + 1;
    QTest::addColumn<QStringList>("form");
    QTest::addColumn<QRect>("expected");  // frame position, inner size
    QTest::newRow("as stored") << QStringList({"WinL=40", "WinT=30", "WinW=760", "WinH=500"})
                               << QRect(40, 30, 760, 500);
    QTest::newRow("beyond the right and bottom edges")
        << QStringList({"WinL=" + QString::number(right + 5), "WinT=" + QString::number(bottom + 1),
                        "WinW=760", "WinH=500"})
        << QRect(right - 760, bottom - 500, 760, 500);
    QTest::newRow("negative stays") << QStringList({"WinL=-20", "WinT=-10", "WinW=760", "WinH=500"})
                                    << QRect(-20, -10, 760, 500);
    // Values in hexadecimal are read as numbers: 0x10 = 16 and 0x20 = 32.
    QTest::newRow("hexadecimal") << QStringList({"WinL=0x10", "WinT=0x20", "WinW=760", "WinH=500"})
                                 << QRect(16, 32, 760, 500);
    // An oversized window is shrunk to the desktop's extent.
    QTest::newRow("larger than the desktop")
        << QStringList({"WinL=0", "WinT=0", "WinW=100000", "WinH=100000"})
        << QRect(0, 0, right, bottom);
}

void StartupTest::storedGeometryIsTakenAndKeptOnTheDesktop() {
    QFETCH(QStringList, form);
    QFETCH(QRect, expected);
    ProgramHome home;
    home.writeSettings(QStringList({"[Form]", "Swin=1"}) + form);
    WindowHarness harness(home, {});
    // pos() is the frame position and size() the inner size, matching the expected rectangle.
    QCOMPARE(QRect(harness.window().pos(), harness.window().size()), expected);

    // "Save Window Position and Size" off: the geometry keys are ignored.
    ProgramHome ignored;
    ignored.writeSettings(QStringList({"[Form]", "Swin=0"}) + form);
    WindowHarness centred(ignored, {});
    // With Swin=0 the stored geometry is ignored, so the position differs from the stored one.
    QVERIFY(centred.window().pos() != expected.topLeft());
}

void StartupTest::everyStyleCanBeChosenAndAnUnknownOneIsReported() {
    const QColor platformWindow = QGuiApplication::palette().color(QPalette::Window);
    QColor previous = platformWindow;
    // Each in turn, then back to the platform's own.
    QStringList names = themeNames();
    names << QStringLiteral("Windows");
    for (const QString& name : names) {
        ProgramHome home;
        // Names are written in upper case, so the lookup ignores case while activeTheme reports
        // the proper name.
        home.writeSettings({"[Form]", "Theme=" + name.toUpper()});
        WindowHarness harness(home, {});
        QCOMPARE(activeTheme(), name);
        QVERIFY(harness.window().answeredMessages().isEmpty());
        const QColor window = QGuiApplication::palette().color(QPalette::Window);
        // Each style changes the window colour from the previous one; only "Windows" is exempt.
        QVERIFY2(window != previous || name == "Windows", qPrintable(name));
        previous = window;
    }
    QCOMPARE(previous, platformWindow);

    ProgramHome home;
    home.writeSettings({"[Form]", "Theme=Charcoal Dark Slate"});
    { WindowHarness first(home, {}); }
    home.writeSettings({"[Form]", "Theme=Marble"});
    WindowHarness harness(home, {});
    // An unknown name is reported and the style already in use stays.
    QCOMPARE(harness.window().answeredMessages(), QStringList({"Style not found: Marble"}));
    QCOMPARE(activeTheme(), QStringLiteral("Charcoal Dark Slate"));
    // Shut-down stores the style in use.
    harness.window().close();
    // Close stores the style in use, replacing the unknown name in the file.
    QCOMPARE(home.settings().readText("Form", "Theme", ""), std::string("Charcoal Dark Slate"));
}

// "-SF" overrides what the file says: autoScan is on despite Auto=0, and the list is unsorted
// despite Sort=F. Append and the Items menu are disabled.
void StartupTest::scanToFileModeForcesItsSettingsAndScansToTheFile() {
    ProgramHome home;
    home.writeSettings({"[Prefs]", "IncrScan=1", "Auto=0", "[Output]", "Sort=F"});
    // Creates an empty a.txt; the temporary QFile is closed when the statement ends.
    QFile(home.documentsPath("a.txt")).open(QIODevice::WriteOnly);
    FixtureTree elsewhere;
    WindowHarness harness(home, {"-SF"});
    MainWindow& window = harness.window();

    QCOMPARE(harness.logCount("Scan_to_file=Yes"), 1);
    QVERIFY(!harness.find<QMenu>("Items1")->menuAction()->isEnabled());
    auto* append = harness.find<QAbstractButton>("AppendCheck");
    QVERIFY(!append->isChecked());
    QVERIFY(!append->isEnabled());
    QVERIFY(!window.items().sorted());
    QCOMPARE(window.state().sortOutput, Layout::Unsorted);
    QVERIFY(window.state().autoScan);

    // The Scan button writes the hits to the output file and shows the log.
    const QString output = elsewhere.path("hits.txt");
    // The scan asks for the output file in TForm2, and BitBtn1 accepts the name typed into it.
    harness.dialogs().answer("TForm2", [&](QDialog& form) {
        form.findChild<QLineEdit*>("FileNameEdit")->setText(output);
        clickButton(form, "BitBtn1");
    });
    harness.click("SpeedButton21");
    // After the scan the log page is shown and the item list stays empty. The single hit goes to
    // the file instead.
    QCOMPARE(harness.find<QTabWidget>("ListPages")->currentWidget()->objectName(),
             QStringLiteral("ListBox2"));
    QVERIFY(harness.itemLines().isEmpty());
    QCOMPARE(harness.logCount("Saved_Items=1"), 1);
    QVERIFY(fileLines(output).join('\n').contains(QStringLiteral("a.txt")));
}

void StartupTest::resetRestoresCriteriaDefaultsAndReadsTheFileAgain() {
    ProgramHome home;
    home.writeSettings(
        {"[Form]", "Swin=1", "WinL=50", "WinT=40", "WinW=760", "WinH=500", "[Attr]", "D=1"});
    QFile(home.documentsPath("a.txt")).open(QIODevice::WriteOnly);
    WindowHarness harness(home, {});
    MainWindow& window = harness.window();
    harness.click("SpeedButton21");
    QCOMPARE(harness.itemLines().size(), 1);

    // Each click toggles its criterion away from the value it had after start-up.
    for (const char* name :
         {"MatchPathCheck", "AttrAnyCheck", "DirectoriesCheck", "ModifiedDateFromCheck",
          "CreatedDateFromCheck", "CreatedTimeToCheck", "SizeMaxCheck", "RegularExpressionCheck"})
        harness.find<QAbstractButton>(name)->click();
    harness.typeArgument("*.doc");
    window.move(10, 12);
    // Changed on disk meanwhile: the reset reads the criteria again, but not the window's keys.
    home.writeSettings({"[Form]", "Swin=1", "WinL=300", "WinT=300", "Theme=Cobalt XEMedia",
                        "[Attr]", "D=1", "O=0"});

    // Trace: AttrAnyCheck, MatchNameCheck and IgnoreCaseCheck are back on. DirectoriesCheck is on,
    // as D=1 in the re-read file says, and FilenamesCheck is off. CreatedDateFromCheck and
    // CreatedTimeToCheck keep their clicked state. MatchPathCheck, ModifiedDateFromCheck,
    // SizeMaxCheck and RegularExpressionCheck are off again.
    harness.find<QAction>("Reset1")->trigger();
    for (const char* on : {"AttrAnyCheck", "DirectoriesCheck", "CreatedDateFromCheck",
                           "CreatedTimeToCheck", "MatchNameCheck", "IgnoreCaseCheck"})
        QVERIFY2(checked(harness, on), on);
    for (const char* off : {"MatchPathCheck", "ModifiedDateFromCheck", "SizeMaxCheck",
                            "RegularExpressionCheck", "FilenamesCheck"})
        QVERIFY2(!checked(harness, off), off);
    QCOMPARE(harness.find<QComboBox>("ComboBox1")->currentText(), QStringLiteral("*.*"));
    QVERIFY(window.criteria().includeDirectories);
    QVERIFY(!window.criteria().includeFilenames);
    QVERIFY(window.criteria().createdDateFrom.enabled);
    // The reset also clears the item list and brings the scan argument back to "*.*".
    QVERIFY(harness.itemLines().isEmpty());
    // The window's keys and the style are not applied again: the position stays at (10, 12)
    // despite WinL=300, and the style stays "Windows".
    QCOMPARE(window.pos(), QPoint(10, 12));
    QCOMPARE(activeTheme(), QStringLiteral("Windows"));
    // "Config=" is logged once at start-up and once more by the reset.
    QCOMPARE(harness.logCount("Config=" + home.settingsPath()), 2);
}

// Runs every slot of the class; QTest::qExec returns zero when all pass.
int runStartupTests(int argc, char** argv) {
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "StartupTest.moc"
