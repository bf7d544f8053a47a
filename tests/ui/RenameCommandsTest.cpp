// Renaming from the window: "Rename" (Ctrl+R, F7, the Items menu and the item list's context
// menu) with its rules dialog (TForm11) and preview (TForm17), the Options menu's rename check
// marks, and the rename bar (Panel10) shown by View > "Show Rename".
#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include <fcntl.h>
#include <unistd.h>

#include "UiTestSupport.h"
#include "core/scan/ItemEntry.h"

namespace kestrix::ui::test {

namespace {

bool isChecked(QWidget& form, const char* name) {
    // The button is found by object name. An unknown name ends the run with that name in the
    // message, so a mistyped entry in the tests' name lists is reported instead of being
    // dereferenced as null.
    auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (button == nullptr)
        qFatal("no button named %s", name);
    return button->isChecked();
}

QLabel* panel(QDialog& form) {
    // Panel1 is the rules dialog's label for why OK was refused; it can be null if the dialog has
    // no such child.
    return form.findChild<QLabel*>(QStringLiteral("Panel1"));
}

// Every file and folder of the tree's top folder, by name.
QStringList entriesOf(const FixtureTree& tree) {
    // Reads the folder on disk, hidden entries included, not the window's list. QDir::Name without
    // IgnoreCase sorts by character code, so "a (0).txt" comes before "a.txt" (' ' < '.') and
    // "Summary.txt" before "final.txt" ('S' < 'f').
    return QDir(tree.path(""))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A window over `tree` listing every file in it.
void scanEverything(WindowHarness& harness) {
    // With "*" as the argument, the scan started by SpeedButton21 lists every file in the tree.
    harness.typeArgument("*");
    harness.click("SpeedButton21");
}

void triggerRename(WindowHarness& harness) {
    harness.find<QAction>("Rename2")->trigger();
}

// The preview's rows: "Before", "After" and the tooltip of the row's "After".
struct PreviewRow {
    QString before;
    QString after;
    QString mark;
};

// Reads each row of the StringGrid1 model: column 0 as before, column 1 as after, and column 1's
// tooltip as the row's mark. An empty mark means the row has no clash or failure.
QList<PreviewRow> previewRows(QDialog& preview) {
    const QAbstractItemModel* grid =
        preview.findChild<QTableView*>(QStringLiteral("StringGrid1"))->model();
    QList<PreviewRow> rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        rows.append({grid->index(row, 0).data().toString(), grid->index(row, 1).data().toString(),
                     grid->index(row, 1).data(Qt::ToolTipRole).toString()});
    }
    return rows;
}

}  // namespace

// Every slot works on a fresh FixtureTree or ProgramHome and its own WindowHarness, so renames,
// settings and queued answers never leak from one test to another.
class RenameCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void renameEntriesSitInTheirMenus();
    void settingsShowTheBarAndTheCheckMarks();
    void renameWithoutLinesOrSelectionSaysWhy();
    void rulesDialogRefusesWhatItCannotUse_data();
    void rulesDialogRefusesWhatItCannotUse();
    void rulesDialogResetsUnlessRemembered();
    void previewShowsEachRenameWithItsClashesAndFailures();
    void cancelledPreviewReopensTheRulesKept();
    void confirmationsDecideLineByLine();
    void aRunningRenameShutsScansAndStopEndsIt();
    void longerLinesWidenTheList();
    void renameBarRenamesLineAfterLine();
    void renameBarTemplateNumbersTheSelectedLines();
    void renameBarKeepsTheBytesOfAShownName();
};

void RenameCommandsTest::renameEntriesSitInTheirMenus() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    auto* rename = harness.find<QAction>("Rename2");
    auto* renameContext = harness.find<QAction>("Rename3");
    QVERIFY(harness.find<QMenu>("Items1")->actions().contains(rename));
    QVERIFY(harness.find<QMenu>("PopupMenu3")->actions().contains(renameContext));
    // The Items menu entry and the context-menu entry share both the "Rename" caption and Ctrl+R.
    for (QAction* action : {rename, renameContext}) {
        QCOMPARE(action->text(), QStringLiteral("Rename"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    }
    auto* showRename = harness.find<QAction>("ShowRename1");
    QVERIFY(harness.find<QMenu>("View1")->actions().contains(showRename));
    QCOMPARE(showRename->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));

    // The Options menu's check marks, all on at start, each the option of its run.
    QMenu* options = harness.find<QMenu>("Options1");
    // Pairs of action name and expected caption for the Options menu; each pair must be present,
    // checkable and checked at start.
    const std::pair<const char*, const char*> marks[] = {
        {"ConfirmRename1", "Confirm Rename file(s)"},
        {"ConfirmRenDir1", "Confirm Rename directory"},
        {"PreviewRename1", "Preview Rename file(s)"}};
    for (const auto& [name, caption] : marks) {
        auto* mark = harness.find<QAction>(name);
        QVERIFY2(options->actions().contains(mark), name);
        QCOMPARE(mark->text(), QString::fromLatin1(caption));
        QVERIFY2(mark->isCheckable() && mark->isChecked(), name);
    }
    // Triggering a checkable action toggles it, so one trigger turns the preview option off.
    harness.find<QAction>("PreviewRename1")->trigger();
    QVERIFY(!harness.find<QAction>("PreviewRename1")->isChecked());

    // Rename needs a selected line.
    scanEverything(harness);
    // Right after the scan nothing is selected, so both entries are disabled until a line is
    // picked.
    QVERIFY(!rename->isEnabled() && !renameContext->isEnabled());
    selectNames(harness, {"a.txt"});
    QVERIFY(rename->isEnabled() && renameContext->isEnabled());
}

// The rename bar, its mode and the check marks show what the settings file holds.
void RenameCommandsTest::settingsShowTheBarAndTheCheckMarks() {
    ProgramHome home;
    // Conr=0 and Prer=0 turn off the rename confirmation and the preview, while ConfirmRenDir1 has
    // no key here and stays on. Rename=1 shows the bar, and ComboRename=1 picks item 1 of
    // ComboBox5, which is "Rename" because item 0 is "Template".
    home.writeSettings({"[Confirm]", "Conr=0", "Prer=0", "[Prefs]", "Rename=1", "ComboRename=1"});
    // The window opens over the given program home with no scan argument.
    WindowHarness harness(home, {});
    QVERIFY(harness.find<QWidget>("Panel10")->isVisible());
    QCOMPARE(harness.find<QComboBox>("ComboBox5")->currentText(), QStringLiteral("Rename"));
    QVERIFY(harness.find<QAction>("ShowRename1")->isChecked());
    QVERIFY(!harness.find<QAction>("ConfirmRename1")->isChecked());
    QVERIFY(!harness.find<QAction>("PreviewRename1")->isChecked());
    QVERIFY(harness.find<QAction>("ConfirmRenDir1")->isChecked());
}

void RenameCommandsTest::renameWithoutLinesOrSelectionSaysWhy() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    auto* list = harness.find<QWidget>("ListBox1");

    // F7 on an empty list gives only the "empty item list" message and logs nothing about a
    // rename.
    QTest::keyClick(list, Qt::Key_F7);
    QCOMPARE(harness.window().answeredMessages(),
             QStringList({"Cannot rename from empty item list."}));
    QVERIFY(!harness.logMessages().contains("Rename 0 items"));

    scanEverything(harness);
    QTest::keyClick(list, Qt::Key_F7);
    QCOMPARE(harness.window().answeredMessages().last(),
             QStringLiteral("No items selected to rename"));
    // After a scan but with no selection, the refusal still writes a zero status line and one
    // "Rename 0 items" log line, and no dialog opens.
    QCOMPARE(harness.statusText(), QStringLiteral("Rename=0 Total=0 Time=00:00:00.000"));
    QCOMPARE(harness.logCount("Rename 0 items"), 1);
    QVERIFY(harness.dialogs().shown().isEmpty());
}

void RenameCommandsTest::rulesDialogRefusesWhatItCannotUse_data() {
    // fieldsAndTexts holds pairs of field name and text to type. An empty message means the rules
    // are accepted and the preview opens.
    QTest::addColumn<QStringList>("fieldsAndTexts");
    QTest::addColumn<QString>("message");
    QTest::newRow("asterisk in the insert text")
        << QStringList({"LabeledEdit2", "a*b"}) << "Asterisk not valid for insert";
    QTest::newRow("insert text ending in a colon")
        << QStringList({"LabeledEdit2", "x:"}) << "Rename creates invalid filenames";
    QTest::newRow("replacement ending in a separator")
        << QStringList({"LabeledEdit5", "dir/"}) << "Rename creates invalid filenames";
    QTest::newRow("extension ending in a question mark")
        << QStringList({"LabeledEdit1", "bak?"}) << "Rename creates invalid filenames";
    QTest::newRow("a separator inside is left to the rename")
        << QStringList({"LabeledEdit5", "a/b"}) << "";
    QTest::newRow("template without a number, a checksum or the name")
        << QStringList({"LabeledEdit3", "photo_$y"}) << "Template creates duplicate filenames";
    QTest::newRow("template with a random text, any case")
        << QStringList({"LabeledEdit3", "photo_$RnD"}) << "";
    QTest::newRow("template with a checksum") << QStringList({"LabeledEdit3", "$Md5"}) << "";
    // Both the asterisk and the template rule fail here, and the template's message is the one
    // shown.
    QTest::newRow("a later check's message wins")
        << QStringList({"LabeledEdit2", "a*", "LabeledEdit3", "x"})
        << "Template creates duplicate filenames";
    QTest::newRow("empty start number")
        << QStringList({"MaskEdit10", ""}) << "'' is not a valid integer value";
    QTest::newRow("empty count") << QStringList({"MaskEdit7", ""})
                                 << "'' is not a valid integer value";
}

// Each row starts from a single selected line "a.txt" and opens the rules dialog once through
// Rename2.
void RenameCommandsTest::rulesDialogRefusesWhatItCannotUse() {
    QFETCH(QStringList, fieldsAndTexts);
    QFETCH(QString, message);
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    scanEverything(harness);
    selectNames(harness, {"a.txt"});

    int opened = 0;
    QString shownMessage;
    bool stayedOpen = false;
    harness.dialogs().answer("TForm11", [&](QDialog& form) {
        // Back from the preview: enough.
        if (++opened > 1)
            return clickButton(form, "BitBtn2");
        // A fresh dialog starts with no refusal message showing.
        QVERIFY(panel(form)->isHidden());
        // Walks the pairs; the i + 1 < size test skips a trailing name that has no text.
        for (qsizetype i = 0; i + 1 < fieldsAndTexts.size(); i += 2)
            field(form, qPrintable(fieldsAndTexts[i]))->setText(fieldsAndTexts[i + 1]);
        clickButton(form, "BitBtn1");
        // Read right after OK: a refused OK leaves the dialog open with Panel1 showing the reason,
        // while an accepted one closes it.
        stayedOpen = form.isVisible();
        shownMessage = panel(form)->isVisible() ? panel(form)->text() : QString();
    });
    harness.dialogs().answer("TForm17", [](QDialog& preview) { clickButton(preview, "BitBtn2"); });
    triggerRename(harness);

    QCOMPARE(shownMessage, message);
    QCOMPARE(stayedOpen, !message.isEmpty());
    // An accepted set of rules goes rules, preview, rules (after the preview is cancelled); a
    // refused one never leaves the rules dialog.
    QCOMPARE(harness.dialogs().shown(), message.isEmpty()
                                            ? QStringList({"TForm11", "TForm17", "TForm11"})
                                            : QStringList({"TForm11"}));
    // Neither path renames anything, since the preview was cancelled or never reached.
    QCOMPARE(entriesOf(tree), QStringList({"a.txt"}));
}

void RenameCommandsTest::rulesDialogResetsUnlessRemembered() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    scanEverything(harness);
    selectNames(harness, {"a.txt"});
    const SessionState& state = harness.window().state();
    // The field texts every fresh or reset dialog must show.
    const std::pair<const char*, const char*> defaultTexts[] = {
        {"MaskEdit7", "0"},   {"MaskEdit9", "1"},   {"MaskEdit4", "0"},   {"MaskEdit8", "0"},
        {"MaskEdit5", "0"},   {"MaskEdit6", "1"},   {"MaskEdit10", "1"},  {"MaskEdit1", "1"},
        {"LabeledEdit2", ""}, {"LabeledEdit4", ""}, {"LabeledEdit5", ""}, {"LabeledEdit1", ""},
        {"LabeledEdit3", ""}};
    const char* const checkedByDefault[] = {"RadioButton21", "RadioButton23", "RadioButton24",
                                            "RadioButton5"};
    const char* const uncheckedByDefault[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
                                              "CheckBox5", "CheckBox6", "CheckBox7"};
    const auto showsDefaults = [&](QDialog& form) {
        for (const auto& [name, text] : defaultTexts)
            QCOMPARE(field(form, name)->text(), QString::fromLatin1(text));
        for (const char* name : checkedByDefault)
            QVERIFY2(isChecked(form, name), name);
        for (const char* name : uncheckedByDefault)
            QVERIFY2(!isChecked(form, name), name);
    };
    // Rules away from every default, the four substitutions included.
    const auto changeEverything = [](QDialog& form) {
        for (const char* name :
             {"RadioButton25", "RadioButton16", "RadioButton13", "RadioButton10", "CheckBox2",
              "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7"})
            setChecked(form, name, true);
        for (const char* name : {"MaskEdit7", "MaskEdit9", "MaskEdit4", "MaskEdit8", "MaskEdit5",
                                 "MaskEdit6", "MaskEdit10", "MaskEdit1"})
            field(form, name)->setText("7");
        for (const char* name :
             {"LabeledEdit2", "LabeledEdit4", "LabeledEdit5", "LabeledEdit1", "LabeledEdit3"})
            field(form, name)->setText("x#");
    };

    int opened = 0;
    harness.dialogs().answer("TForm11", [&](QDialog& form) {
        switch (++opened) {
            case 1:
                QCOMPARE(form.windowTitle(), QStringLiteral("Rename"));
                showsDefaults(form);
                QCOMPARE(form.focusWidget(), field(form, "LabeledEdit4"));
                changeEverything(form);
                // Checking "Remember" sets rememberRename at once, before any OK; the next line
                // asserts it.
                setChecked(form, "CheckBox1", true);
                QVERIFY(state.rememberRename);
                // A refused OK leaves its message, which the next opening hides.
                field(form, "LabeledEdit2")->setText("*");
                // The asterisk in the insert text makes OK fail, so the message panel shows and
                // the dialog stays open for the BitBtn2 click below.
                clickButton(form, "BitBtn1");
                QVERIFY(panel(form)->isVisible());
                break;
            case 2:
                // Remembered, and the focus in "Replace: ", which holds text.
                QVERIFY(panel(form)->isHidden());
                // The values set in the first opening survive even though it was closed with
                // BitBtn2, because rememberRename was on.
                QCOMPARE(field(form, "LabeledEdit4")->text(), QStringLiteral("x#"));
                QVERIFY(isChecked(form, "CheckBox7") && isChecked(form, "RadioButton25"));
                QCOMPARE(form.focusWidget(), field(form, "LabeledEdit5"));
                // BitBtn4 brings back every default and clears rememberRename.
                clickButton(form, "BitBtn4");
                showsDefaults(form);
                QVERIFY(!state.rememberRename);
                // A key typed into "Extension" while it is on "skip" chooses "Add".
                QTest::keyClick(field(form, "LabeledEdit1"), Qt::Key_B);
                QVERIFY(isChecked(form, "RadioButton12"));
                changeEverything(form);
                break;
            // The third opening follows one where "Remember" was off again, so the changes made
            // there are not kept.
            default:
                // Not remembered: the defaults again.
                showsDefaults(form);
                break;
        }
        clickButton(form, "BitBtn2");
    });
    // One selected line and three rename commands, each answered by the switch above in turn.
    for (int i = 0; i < 3; ++i)
        triggerRename(harness);
    QCOMPARE(opened, 3);
    // Every opening ended with BitBtn2, so the file keeps its name.
    QCOMPARE(entriesOf(tree), QStringList({"a.txt"}));
}

// a1.txt and a2.txt lose their digit and clash with each other, b1.txt with b.txt (which stays),
// and 7 loses its whole name.
void RenameCommandsTest::previewShowsEachRenameWithItsClashesAndFailures() {
    FixtureTree tree;
    for (const char* name : {"7", "a1.txt", "a2.txt", "b1.txt", "b.txt"})
        tree.addFile(name);
    WindowHarness harness(tree.root());
    scanEverything(harness);
    selectNames(harness, {"7", "a1.txt", "a2.txt", "b1.txt"});
    harness.dialogs().answer("TForm11", [](QDialog& form) {
        // CheckBox3 with "[0-9]" in the search field removes the digits, e.g. "a1.txt" becomes
        // "a.txt" and "7" becomes an empty name.
        setChecked(form, "CheckBox3", true);
        field(form, "LabeledEdit4")->setText("[0-9]");
        clickButton(form, "BitBtn1");
    });
    QList<PreviewRow> rows;
    QString countLine;
    harness.dialogs().answer("TForm17", [&](QDialog& preview) {
        QCOMPARE(preview.windowTitle(), QStringLiteral("Preview Rename"));
        // The preview dialog cannot be shrunk below 240 × 160.
        QVERIFY(preview.minimumSize() == QSize(240, 160));
        rows = previewRows(preview);
        countLine = preview.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        clickButton(preview, "BitBtn1");
    });
    // The refused line's failure question, then a confirmation for each other line.
    harness.window().setNextAnswers({Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes});
    triggerRename(harness);

    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].before, QStringLiteral("7"));
    QVERIFY2(rows[0].mark.startsWith("Would fail: "), qPrintable(rows[0].mark));
    QCOMPARE(rows[1].before + " " + rows[1].after, QStringLiteral("a1.txt a.txt"));
    QVERIFY(rows[1].mark.isEmpty());
    // "a2.txt" also becomes "a.txt", which "a1.txt" takes just before it, so it gets the suffix "
    // (0)" before the extension and a clash mark.
    QCOMPARE(rows[2].before + " " + rows[2].after, QStringLiteral("a2.txt a (0).txt"));
    QVERIFY(!rows[2].mark.isEmpty());
    // "b1.txt" clashes with "b.txt", which already exists on disk, so its mark must differ from
    // the clash with a sibling rename in row 2.
    QCOMPARE(rows[3].before + " " + rows[3].after, QStringLiteral("b1.txt b (0).txt"));
    QVERIFY(!rows[3].mark.isEmpty() && rows[3].mark != rows[2].mark);
    QCOMPARE(countLine,
             QStringLiteral("3 files will be Renamed, 2 with a numbered suffix (name clash), "
                            "1 would fail"));

    // Sorted by character code on disk: "a (0).txt" comes before "a.txt" because ' ' < '.'.
    QCOMPARE(entriesOf(tree), QStringList({"7", "a (0).txt", "a.txt", "b (0).txt", "b.txt"}));
    const QStringList asked = harness.window().answeredMessages();
    QCOMPARE(asked.size(), 4);
    const QString root = QString::fromStdString(tree.root());
    QVERIFY2(asked[0].startsWith("Rename failed for " + root + "7"), qPrintable(asked[0]));
    // A confirmation names the full old and new paths, separated by " into \r\n" and ending in " ?
    // ".
    QCOMPARE(asked[1], "Rename " + root + "a1.txt into \r\n" + root + "a.txt ? ");
    QVERIFY2(harness.statusText().startsWith("Rename=3 Total=4 Time="),
             qPrintable(harness.statusText()));
    QCOMPARE(harness.logCount("Rename 3 items"), 1);
    const QStringList log = harness.logMessages();
    QVERIFY(std::any_of(log.begin(), log.end(), [&](const QString& line) {
        return line.startsWith("Rename_Failed=" + root + "7");
    }));
    // Each renamed line shows its new name; the refused line and b.txt stay as they were.
    QCOMPARE(listedNames(harness), QStringList({"7", "a.txt", "a (0).txt", "b.txt", "b (0).txt"}));
}

void RenameCommandsTest::cancelledPreviewReopensTheRulesKept() {
    FixtureTree tree;
    tree.addFile("holiday.jpg");
    tree.addFile("day.txt");
    WindowHarness harness(tree.root());
    scanEverything(harness);
    selectNames(harness, {"holiday.jpg", "day.txt"});
    int opened = 0;
    // The first opening replaces "DAY" with "night" and confirms. The second opening, reached when
    // the preview is cancelled, must show those same rules although "Remember" is off, and it is
    // closed with BitBtn2.
    harness.dialogs().answer("TForm11", [&](QDialog& form) {
        if (++opened == 1) {
            field(form, "LabeledEdit4")->setText("DAY");
            field(form, "LabeledEdit5")->setText("night");
            return clickButton(form, "BitBtn1");
        }
        // "Remember parameters " is off, yet the rules are those the preview showed.
        QVERIFY(!isChecked(form, "CheckBox1"));
        QCOMPARE(field(form, "LabeledEdit4")->text(), QStringLiteral("DAY"));
        QCOMPARE(field(form, "LabeledEdit5")->text(), QStringLiteral("night"));
        clickButton(form, "BitBtn2");
    });
    QList<PreviewRow> rows;
    harness.dialogs().answer("TForm17", [&](QDialog& preview) {
        rows = previewRows(preview);
        clickButton(preview, "BitBtn2");
    });
    triggerRename(harness);

    QCOMPARE(harness.dialogs().shown(), QStringList({"TForm11", "TForm17", "TForm11"}));
    QCOMPARE(rows.size(), 2);
    // The list is sorted, so "day.txt" is row 0. The lower-case "day" is matched by "DAY", and the
    // whole stem is replaced.
    QCOMPARE(rows[0].after, QStringLiteral("night.txt"));
    QCOMPARE(rows[1].after, QStringLiteral("holinight.jpg"));
    QCOMPARE(entriesOf(tree), QStringList({"day.txt", "holiday.jpg"}));
    // Nothing renamed, out of the two lines the preview visited.
    QCOMPARE(harness.statusText(), QStringLiteral("Rename=0 Total=2 Time=00:00:00.000"));
}

void RenameCommandsTest::confirmationsDecideLineByLine() {
    FixtureTree tree;
    for (const char* name : {"x1.txt", "x2.txt", "x3.txt", "x4.txt"})
        tree.addFile(name);
    WindowHarness harness(tree.root());
    // The preview is turned off, so the confirmations come right after the rules dialog.
    harness.find<QAction>("PreviewRename1")->trigger();
    scanEverything(harness);
    selectNames(harness, {"x1.txt", "x2.txt", "x3.txt", "x4.txt"});
    harness.dialogs().answer("TForm11", [](QDialog& form) {
        // "#" numbers the selected lines from the default start of 1, and the extension is kept:
        // "x1.txt" becomes "y1.txt".
        field(form, "LabeledEdit3")->setText("y#");
        clickButton(form, "BitBtn1");
    });
    // Yes renames x1, No skips x2 and YesToAll renames x3 and x4 without asking again, so three
    // answers cover four lines.
    harness.window().setNextAnswers({Answer::Yes, Answer::No, Answer::YesToAll});
    triggerRename(harness);

    QCOMPARE(harness.dialogs().shown(), QStringList({"TForm11"}));
    // No skips x2.txt, but its number is used up; Yes to All asks no more.
    QCOMPARE(harness.window().answeredMessages().size(), 3);
    QCOMPARE(entriesOf(tree), QStringList({"x2.txt", "y1.txt", "y3.txt", "y4.txt"}));
    // The list keeps its order, with the skipped x2.txt between the renamed lines.
    QCOMPARE(listedNames(harness), QStringList({"y1.txt", "x2.txt", "y3.txt", "y4.txt"}));
    QVERIFY2(harness.statusText().startsWith("Rename=3 Total=4 Time="),
             qPrintable(harness.statusText()));
}

void RenameCommandsTest::aRunningRenameShutsScansAndStopEndsIt() {
    FixtureTree tree;
    tree.addFile("a.txt");
    tree.addFile("b.txt");
    WindowHarness harness(tree.root());
    // The preview and the confirmation are both off, so the rename runs with no dialogs after the
    // rules.
    harness.find<QAction>("PreviewRename1")->trigger();
    harness.find<QAction>("ConfirmRename1")->trigger();
    scanEverything(harness);
    selectNames(harness, {"a.txt", "b.txt"});
    harness.dialogs().answer("TForm11", [](QDialog& form) {
        field(form, "LabeledEdit3")->setText("x#");
        clickButton(form, "BitBtn1");
    });
    // Runs when the rename first lets events through, before its first line.
    QStringList openDuringRun;
    // The zero-time timer fires the first time the running rename processes events. It records any
    // scan button or Rename2 still enabled, then presses SpeedButton16 to stop the run before its
    // first line.
    QTimer::singleShot(0, [&] {
        for (const char* name : {"SpeedButton21", "SpeedButton14", "SpeedButton20"}) {
            if (harness.find<QWidget>(name)->isEnabled())
                openDuringRun << name;
        }
        if (harness.find<QAction>("Rename2")->isEnabled())
            openDuringRun << "Rename2";
        harness.click("SpeedButton16");
    });
    triggerRename(harness);

    QVERIFY2(openDuringRun.isEmpty(), qPrintable(openDuringRun.join(' ')));
    QCOMPARE(entriesOf(tree), QStringList({"a.txt", "b.txt"}));
    // The stop is reported once, nothing is renamed, and the controls come back after the run.
    QCOMPARE(harness.window().answeredMessages(), QStringList({"Rename stopped at user request"}));
    QVERIFY(harness.find<QWidget>("SpeedButton21")->isEnabled());
    QVERIFY(harness.find<QAction>("Rename2")->isEnabled());
}

// A renamed line wider than the list lets it scroll that far.
void RenameCommandsTest::longerLinesWidenTheList() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    harness.find<QAction>("LogAll1")->trigger();
    harness.find<QAction>("PreviewRename1")->trigger();
    scanEverything(harness);
    selectNames(harness, {"a.txt"});
    harness.dialogs().answer("TForm11", [](QDialog& form) {
        // 200 "n" characters are inserted in front of the name, making the renamed line wider than
        // the list.
        field(form, "LabeledEdit2")->setText(QString(200, QLatin1Char('n')));
        clickButton(form, "BitBtn1");
    });
    harness.window().setNextAnswers({Answer::Yes});
    triggerRename(harness);

    QCOMPARE(entriesOf(tree), QStringList({QString(200, QLatin1Char('n')) + "a.txt"}));
    const int widest = harness.window().state().maxListWidth;
    QVERIFY(widest > harness.find<QWidget>("ListBox1")->width());
    // The logged width is maxListWidth + 8; a widest line of 1500 would log "BatchRename max.width
    // set to: 1508".
    QCOMPARE(harness.logCount("BatchRename max.width set to: " + QString::number(widest + 8)), 1);
}

void RenameCommandsTest::renameBarRenamesLineAfterLine() {
    FixtureTree tree;
    tree.addFile("report.txt");
    tree.addFile("summary.txt");
    WindowHarness harness(tree.root());
    scanEverything(harness);
    auto* bar = harness.find<QWidget>("Panel10");
    QVERIFY(bar->isHidden());
    // Ctrl+Alt+R, here sent to the list, shows the bar and sets showRename together with the View
    // menu's check mark.
    QTest::keyClick(harness.find<QWidget>("ListBox1"), Qt::Key_R,
                    Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(bar->isVisible());
    QVERIFY(harness.window().state().showRename);
    QVERIFY(harness.find<QAction>("ShowRename1")->isChecked());

    // The mouse entering the field gives it the focus.
    auto* edit = harness.find<QLineEdit>("Edit1");
    QVERIFY(!edit->hasFocus());
    // Only an enter event is sent, with no click, and the field takes the focus.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), edit->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(edit, &enter);
    QVERIFY(edit->hasFocus());

    // "Rename" chosen, a click on a line puts its name into the field, caret at the start.
    auto* mode = harness.find<QComboBox>("ComboBox5");
    QCOMPARE(mode->itemText(0), QStringLiteral("Template"));
    // Down moves the mode from item 0 "Template" to "Rename".
    QTest::keyClick(mode, Qt::Key_Down);
    QCOMPARE(mode->currentText(), QStringLiteral("Rename"));
    auto* list = harness.find<QListView>("ListBox1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    // With "Rename" chosen, clicking row 0 puts that line's name into Edit1, with the caret at 0
    // and nothing selected.
    QCOMPARE(edit->text(), QStringLiteral("report.txt"));
    QCOMPARE(edit->cursorPosition(), 0);
    QVERIFY(!edit->hasSelectedText());

    // Selecting characters with the mouse tells how many.
    edit->setSelection(0, 6);
    // The tooltip is updated when the mouse button is released, counting the characters selected:
    // setSelection(0, 6) gives "6 chars. selected".
    QTest::mouseRelease(edit, Qt::LeftButton);
    QCOMPARE(edit->toolTip(), QStringLiteral("6 chars. selected"));

    edit->selectAll();
    QTest::keyClicks(edit, "final.txt");
    harness.window().setNextAnswers({Answer::Yes});
    // Return renames the focused line after the one queued Yes, and the bar logs "Rename=1".
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(entriesOf(tree), QStringList({"final.txt", "summary.txt"}));
    QCOMPARE(listedNames(harness), QStringList({"final.txt", "summary.txt"}));
    QCOMPARE(harness.window().answeredMessages().size(), 1);
    QCOMPARE(harness.logCount("Rename=1"), 1);
    // On to the next line, whose name waits in the field.
    ItemList& items = harness.window().items();
    // After a rename the focus and the selection move to the next line, whose name is loaded into
    // the field, and the field keeps the focus.
    QCOMPARE(items.focused(), 1);
    QVERIFY(!items.isSelected(0) && items.isSelected(1));
    QCOMPARE(edit->text(), QStringLiteral("summary.txt"));
    QVERIFY(edit->hasFocus());

    // A change of letter case alone gets no suffix; then the focus goes round to the first line.
    edit->selectAll();
    QTest::keyClicks(edit, "Summary.txt");
    harness.window().setNextAnswers({Answer::Yes});
    QTest::keyClick(edit, Qt::Key_Return);
    // A change of case alone keeps the name with no " (0)" suffix. The case-sensitive sort puts
    // 'S' before 'f'.
    QCOMPARE(entriesOf(tree), QStringList({"Summary.txt", "final.txt"}));
    QCOMPARE(items.focused(), 0);
    QCOMPARE(edit->text(), QStringLiteral("final.txt"));

    // With two lines selected "Rename" renames nothing.
    items.selectAll(true);
    // Leaving "Rename" and choosing it again while two lines are selected warns at once.
    QTest::keyClick(mode, Qt::Key_Up);
    QTest::keyClick(mode, Qt::Key_Down);
    QCOMPARE(harness.window().answeredMessages().last(),
             QStringLiteral("Select one single item to rename."));
    harness.window().setNextAnswers({});
    // No answers are queued for this Return.
    QTest::keyClick(edit, Qt::Key_Return);
    // Messages 0 and 1 were the two rename confirmations and message 2 the warning from the mode
    // change, so mid(3) holds only what this Return produced: the warning again and the stop.
    QCOMPARE(harness.window().answeredMessages().mid(3),
             QStringList({"Select one single item to rename.", "Rename stopped at user request"}));
    QCOMPARE(entriesOf(tree), QStringList({"Summary.txt", "final.txt"}));

    // The same Ctrl+Alt+R, now sent to the field, hides the bar and clears showRename.
    QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(bar->isHidden());
    QVERIFY(!harness.window().state().showRename);
}

void RenameCommandsTest::renameBarTemplateNumbersTheSelectedLines() {
    FixtureTree tree;
    for (const char* name : {"a.txt", "b.doc", "c.txt"})
        tree.addFile(name);
    WindowHarness harness(tree.root());
    scanEverything(harness);
    // The bar is shown in its default "Template" mode, and all three lines are selected.
    harness.find<QAction>("ShowRename1")->trigger();
    selectNames(harness, {"a.txt", "b.doc", "c.txt"});
    auto* edit = harness.find<QLineEdit>("Edit1");
    auto* start = harness.find<QLineEdit>("MaskEdit3");
    QCOMPARE(start->text(), QStringLiteral("1"));
    QCOMPARE(harness.find<QLineEdit>("MaskEdit4")->text(), QStringLiteral("1"));

    // An empty start number is no number.
    start->clear();
    edit->setText("###");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(harness.window().answeredMessages(), QStringList({"'' is not a valid integer value"}));
    QCOMPARE(entriesOf(tree), QStringList({"a.txt", "b.doc", "c.txt"}));

    QTest::keyClicks(start, "1");
    harness.window().setNextAnswers({Answer::YesToAll});
    // Enter pressed in the start field also applies the template. Each "#" stands for one digit,
    // so start 1 with "###" gives 001, 002 and 003 in list order, each keeping its extension.
    QTest::keyClick(start, Qt::Key_Enter);
    QCOMPARE(entriesOf(tree), QStringList({"001.txt", "002.doc", "003.txt"}));
    QVERIFY(edit->text().isEmpty());
    // Two messages in all: the integer error, then a single question answered YesToAll.
    QCOMPARE(harness.window().answeredMessages().size(), 2);
}

// A name that is not valid UTF-8 shows replaced in the field; unedited, it is still the name the
// file has, so Enter changes nothing, and an edited name renames that very file.
void RenameCommandsTest::renameBarKeepsTheBytesOfAShownName() {
    FixtureTree tree;
    // The name holds the byte 0xFF, which is not valid UTF-8, so it cannot be turned into a
    // QString and back without loss.
    const std::string odd = tree.root() + "-x | y\xff.txt";
    const int fd = ::open(odd.c_str(), O_CREAT | O_WRONLY, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
    tree.addFile("other.txt");
    WindowHarness harness(tree.root());
    scanEverything(harness);
    harness.find<QAction>("ShowRename1")->trigger();
    QTest::keyClick(harness.find<QComboBox>("ComboBox5"), Qt::Key_Down);
    // The odd name sorts first ('-' before 'o').
    auto* list = harness.find<QListView>("ListBox1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    auto* edit = harness.find<QLineEdit>("Edit1");
    // The invalid byte shows as U+FFFD in the field.
    QCOMPARE(edit->text(), QStringLiteral("-x | y\uFFFD.txt"));

    // Unedited, the field still stands for the file's real bytes. Return asks nothing, and the
    // file stays under its original name.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(harness.window().answeredMessages().isEmpty());
    QCOMPARE(harness.fileSystem().exists(odd), true);
    QCOMPARE(edit->text(), QStringLiteral("-x | y\uFFFD.txt"));

    // An edited name renames the file that has the odd bytes, not some file named with the
    // replacement character.
    edit->setText("clean.txt");
    harness.window().setNextAnswers({Answer::Yes});
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(entriesOf(tree), QStringList({"clean.txt", "other.txt"}));
    QCOMPARE(listedNames(harness).first(), QStringLiteral("clean.txt"));
}

int runRenameCommandsTests(int argc, char** argv) {
    RenameCommandsTest test;
    // Runs every private slot with the given arguments; the result is non-zero when any test
    // failed.
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "RenameCommandsTest.moc"
