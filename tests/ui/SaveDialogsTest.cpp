// The "Save as..." dialog (TForm2) and the "Saving file" question (TForm5), driven on their own.
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "UiTestSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/dialogs/SavingFileDialog.h"
#include "ui/output/SaveAsDialog.h"

namespace kestrix::ui::test {

namespace {

// A session whose output file was named before, as start-up always names one.
SessionState withOutputFile() {
    SessionState state;
    state.saveName = "/tmp/kestrix.scanlist.txt";
    return state;
}

// TForm2 over a session state of its own, shown as the window shows it.
class SaveAsFixture {
public:
    // The state is copied into state_ before dialog_ is built from it and from dialogs_, which the
    // declaration order of the three members below guarantees. The dialog is shown at once, so its
    // controls are filled from the session just as the window fills them.
    explicit SaveAsFixture(const SessionState& state = withOutputFile())
        : state_(state), dialog_(state_, dialogs_) {
        dialog_.show();
    }

    SessionState& state() { return state_; }
    SaveAsDialog& dialog() { return dialog_; }
    // The runner of the file dialog behind "...".
    ScriptedDialogs& dialogs() { return dialogs_; }

    // Looks a child of the dialog up by its object name through namedChild; every helper below
    // goes through it, so the tests address controls only by those names.
    template <typename T>
    T* find(const char* objectName) {
        return namedChild<T>(dialog_, objectName);
    }
    QLineEdit* fileName() { return find<QLineEdit>("FileNameEdit"); }
    QComboBox* delimiter() { return find<QComboBox>("DelimiterCombo"); }
    // checked and enabled take the control as a QAbstractButton or a plain QWidget, so the same
    // helpers serve check boxes, radio buttons and the delimiter combo alike.
    bool checked(const char* name) { return find<QAbstractButton>(name)->isChecked(); }
    bool enabled(const char* name) { return find<QWidget>(name)->isEnabled(); }
    // A real mouse click, not setChecked, so the dialog's own handlers for the control run as they
    // would for a user.
    void click(const char* name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    void setName(const QString& name) { fileName()->setText(name); }

private:
    // Order matters here: state_ and dialogs_ are constructed before dialog_, whose initializer in
    // the constructor takes both of them.
    SessionState state_;
    ScriptedDialogs dialogs_;
    SaveAsDialog dialog_;
};

// The three boxes that the CSV preset (CheckBox10) unchecks and disables; the show test and the
// preset round-trip test both walk this list.
const char* const csvLockedBoxes[] = {"HeadersCheck", "StatisticsCheck", "ListScanCheck"};

}  // namespace

class SaveDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void showingFillsTheControlsFromTheSession();
    void typedDelimiterIsShownAsText();
    void fileNameIsCheckedByItsLastCharacter_data();
    void fileNameIsCheckedByItsLastCharacter();
    void relativeNamesAreTakenInTheFolderOfTheFileBefore();
    void saveStoresEveryOption();
    void delimiterTextsBecomeSeparators_data();
    void delimiterTextsBecomeSeparators();
    void cancelStoresNothing();
    void csvSettingsPresetAndBack_data();
    void csvSettingsPresetAndBack();
    void browsePicksTheFileWithTheTypesOfThePreset();
    void savingFileAnswersByButton_data();
    void savingFileAnswersByButton();
    void replaceAppendCancelQuestionShowsSavingFile();
};

// Fills a session with a CSV setup and mixed options, then checks each control against it. The
// separator ";" is expected to select the "Semicolon" entry, which sits at index 2 of the combo.
void SaveDialogsTest::showingFillsTheControlsFromTheSession() {
    SessionState state;
    state.saveName = "/data/out/list.csv";
    state.outputSep = ";";
    state.saveCSV = true;
    state.quotes = true;
    state.titles = true;
    state.headers = false;
    state.statistics = false;
    state.listVolume = false;
    state.gluePath = false;
    state.outFilePrompt = false;
    state.outFileAppend = true;
    SaveAsFixture form(state);

    QVERIFY(!form.find<QLabel>("InvalidNameNotice")->isVisible());
    QCOMPARE(form.dialog().windowTitle(), QStringLiteral("Save as..."));
    QCOMPARE(form.fileName()->text(), QStringLiteral("/data/out/list.csv"));
    QCOMPARE(form.delimiter()->currentText(), QStringLiteral("Semicolon"));
    QCOMPARE(form.delimiter()->currentIndex(), 2);
    // CheckBox10 follows saveCSV; ListAttrCheck and the other list boxes are not set above and are
    // expected on from the values SessionState starts with.
    for (const char* on : {"QuotesCheck", "TitlesCheck", "CheckBox10", "ListAttrCheck",
                           "ListPathCheck", "ListSizeCheck", "ListDateCheck", "AppendRadio"})
        QVERIFY2(form.checked(on), on);
    // ListScanCheck is expected off and disabled here, being one of the boxes the CSV preset
    // locks.
    for (const char* off : {"HeadersCheck", "StatisticsCheck", "ListVolumeCheck", "GluePathCheck",
                            "PromptRadio", "ReplaceRadio", "ListScanCheck"})
        QVERIFY2(!form.checked(off), off);
    // The CSV preset keeps its blocks out of reach when the dialog comes back.
    for (const char* locked : csvLockedBoxes)
        QVERIFY2(!form.enabled(locked), locked);

    // Shown again, the dialog forgets a notice and edits that were not saved.
    form.setName("/data/out/");
    // BitBtn1 accepts the dialog; a name ending in "/" is refused, so the notice shows and the
    // dialog stays open.
    form.click("BitBtn1");
    QVERIFY(form.find<QLabel>("InvalidNameNotice")->isVisible());
    // Hiding and showing again fills the controls from the session once more, which drops the
    // typed name and hides the notice.
    form.dialog().hide();
    form.dialog().show();
    QVERIFY(!form.find<QLabel>("InvalidNameNotice")->isVisible());
    QCOMPARE(form.fileName()->text(), QStringLiteral("/data/out/list.csv"));
}

// A separator that matches no entry leaves no item selected (index -1) and is shown as editable
// text; accepting then stores it exactly, surrounding spaces included.
void SaveDialogsTest::typedDelimiterIsShownAsText() {
    SessionState state;
    state.outputSep = " | ";
    SaveAsFixture form(state);
    QCOMPARE(form.delimiter()->currentIndex(), -1);
    QCOMPARE(form.delimiter()->currentText(), QStringLiteral(" | "));
    form.click("BitBtn1");
    QCOMPARE(form.state().outputSep, std::string(" | "));
}

// Only the last character of the name decides: "|", "?" and "*" inside a name pass, while a
// trailing slash, colon, backslash, quote, bar or tab fails, and so does an empty name.
void SaveDialogsTest::fileNameIsCheckedByItsLastCharacter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("full path") << "/tmp/out/list.txt" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("odd characters inside") << "/tmp/a|b?c*d.txt" << true;
    QTest::newRow("ends in a separator") << "/tmp/out/" << false;
    QTest::newRow("ends in a colon") << "/tmp/out:" << false;
    QTest::newRow("ends in a backslash") << "list\\" << false;
    QTest::newRow("ends in a quote") << "list\"" << false;
    QTest::newRow("ends in a bar") << "list|" << false;
    QTest::newRow("ends in a tab") << "list\t" << false;
}

// For a refused name the dialog stays visible and saveName keeps "/before.txt"; for an accepted
// one the dialog closes and the name is stored exactly as typed, since every valid row here is
// already absolute.
void SaveDialogsTest::fileNameIsCheckedByItsLastCharacter() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    SessionState state;
    state.saveName = "/before.txt";
    SaveAsFixture form(state);
    form.setName(name);
    form.click("BitBtn1");

    auto* notice = form.find<QLabel>("InvalidNameNotice");
    QCOMPARE(notice->isVisible(), !valid);
    QCOMPARE(form.dialog().isVisible(), !valid);
    QCOMPARE(form.state().saveName, valid ? name.toStdString() : std::string("/before.txt"));
    if (!valid) {
        // The notice's text, white text colour and bold font are all checked, so a change to its
        // look shows up here.
        QCOMPARE(notice->text(), QStringLiteral(" Invalid File name: re-enter "));
        QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(notice->font().bold());
        // Corrected, the name is taken and the notice goes.
        form.setName("/tmp/out/list.txt");
        form.click("BitBtn1");
        QVERIFY(!notice->isVisible());
        QCOMPARE(form.dialog().result(), int(QDialog::Accepted));
        QCOMPARE(form.state().saveName, std::string("/tmp/out/list.txt"));
    }
}

// Each case gets a fresh fixture whose saveName lies in /data/out. A relative name is resolved
// against that folder and normalised, so "../up.csv" from /data/out gives /data/up.csv, and "~"
// expands to homeDir, giving /home/u/mine.txt.
void SaveDialogsTest::relativeNamesAreTakenInTheFolderOfTheFileBefore() {
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {{"list.txt", "/data/out/list.txt"},
                 {"../up.csv", "/data/up.csv"},
                 {"~/mine.txt", "/home/u/mine.txt"}};
    for (const auto& c : cases) {
        SessionState state;
        state.saveName = "/data/out/before.txt";
        state.homeDir = "/home/u";
        SaveAsFixture form(state);
        form.setName(QString::fromUtf8(c.typed));
        form.click("BitBtn1");
        QCOMPARE(form.state().saveName, std::string(c.saved));
    }
    // Without a home folder "~" cannot be placed: the name is refused.
    SessionState state;
    state.saveName = "/data/out/before.txt";
    SaveAsFixture form(state);
    form.setName("~/mine.txt");
    form.click("BitBtn1");
    QVERIFY(form.find<QLabel>("InvalidNameNotice")->isVisible());
    QCOMPARE(form.state().saveName, std::string("/data/out/before.txt"));
}

// Starts from withOutputFile, clicks every option once and picks the "Version-0.3" delimiter, then
// checks that accepting copies each control into the session.
void SaveDialogsTest::saveStoresEveryOption() {
    SaveAsFixture form;
    form.setName("/tmp/report.txt");
    form.delimiter()->setCurrentIndex(form.delimiter()->findText("Version-0.3"));
    for (const char* name : {"QuotesCheck", "TitlesCheck", "HeadersCheck", "StatisticsCheck",
                             "ListScanCheck", "ListAttrCheck", "ListVolumeCheck", "ListPathCheck",
                             "ListSizeCheck", "ListDateCheck", "GluePathCheck", "ReplaceRadio"})
        form.click(name);
    form.click("BitBtn1");

    QCOMPARE(form.dialog().result(), int(QDialog::Accepted));
    const SessionState& s = form.state();
    QCOMPARE(s.saveName, std::string("/tmp/report.txt"));
    // The "Version-0.3" entry stores two spaces as its separator, as the delimiter rows below also
    // expect.
    QCOMPARE(s.outputSep, std::string("  "));
    // Each box flips its default.
    QVERIFY(s.quotes && s.titles && s.listScan);
    QVERIFY(!s.headers && !s.statistics && !s.listAttr && !s.listVolume && !s.listPath &&
            !s.listSize && !s.listDate && !s.gluePath && !s.saveCSV);
    // listFile has no box clicked above and is still expected set after saving.
    QVERIFY(s.listFile);
    // ReplaceRadio was clicked, so replace is on and the append and prompt modes are off, the
    // three radios being exclusive.
    QVERIFY(s.outFileReplace && !s.outFileAppend && !s.outFilePrompt);
}

// Text equal to a caption becomes that caption's separator; any other text, a caption in another
// letter case included, is stored literally.
void SaveDialogsTest::delimiterTextsBecomeSeparators_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::newRow("TAB") << "TAB"
                         << "\t";
    QTest::newRow("COMMA") << "COMMA"
                           << ",";
    QTest::newRow("Semicolon") << "Semicolon"
                               << ";";
    QTest::newRow("Version-0.3") << "Version-0.3"
                                 << "  ";
    QTest::newRow("typed") << "::"
                           << "::";
    QTest::newRow("typed caption in other case") << "comma"
                                                 << "comma";
}

// Clears the combo's line edit with select-all and Delete, then types the text key by key, so the
// combo gets it as typed text rather than as a chosen item.
void SaveDialogsTest::delimiterTextsBecomeSeparators() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    SaveAsFixture form;
    QLineEdit* edit = form.delimiter()->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    form.click("BitBtn1");
    QCOMPARE(QString::fromStdString(form.state().outputSep), separator);
}

// Changes the name, a box and a radio, then presses CancelButton: the dialog is rejected and the
// session keeps its name, quotes off and the prompt mode on.
void SaveDialogsTest::cancelStoresNothing() {
    SessionState state;
    state.saveName = "/tmp/kept.txt";
    SaveAsFixture form(state);
    form.setName("/tmp/other.txt");
    form.click("QuotesCheck");
    form.click("AppendRadio");
    form.click("CancelButton");
    QCOMPARE(form.dialog().result(), int(QDialog::Rejected));
    QCOMPARE(form.state().saveName, std::string("/tmp/kept.txt"));
    QVERIFY(!form.state().quotes);
    QVERIFY(form.state().outFilePrompt);
}

// Each row gives the name typed, the name once CheckBox10 is on (extension replaced or added as
// .csv) and the name once it goes off again (.txt). A point inside a folder name is not taken for
// an extension, and an empty name stays empty both ways.
void SaveDialogsTest::csvSettingsPresetAndBack_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("asCsv");
    QTest::addColumn<QString>("back");
    QTest::newRow("txt") << "/tmp/list.txt"
                         << "/tmp/list.csv"
                         << "/tmp/list.txt";
    QTest::newRow("empty stays empty") << ""
                                       << ""
                                       << "";
    QTest::newRow("no extension") << "/tmp/list"
                                  << "/tmp/list.csv"
                                  << "/tmp/list.txt";
    QTest::newRow("point in a folder") << "/tmp/v1.2/list"
                                       << "/tmp/v1.2/list.csv"
                                       << "/tmp/v1.2/list.txt";
    QTest::newRow("other extension") << "/tmp/list.log"
                                     << "/tmp/list.csv"
                                     << "/tmp/list.txt";
}

// listScan starts true, so the preset's unchecking of ListScanCheck can be seen.
void SaveDialogsTest::csvSettingsPresetAndBack() {
    QFETCH(QString, name);
    QFETCH(QString, asCsv);
    QFETCH(QString, back);
    SessionState state;
    state.listScan = true;
    SaveAsFixture form(state);
    form.setName(name);

    // Turning CheckBox10 on switches the name to .csv, selects COMMA, checks quotes and titles,
    // and unchecks and disables the three locked boxes.
    form.click("CheckBox10");
    QCOMPARE(form.fileName()->text(), asCsv);
    QCOMPARE(form.delimiter()->currentText(), QStringLiteral("COMMA"));
    QVERIFY(form.checked("QuotesCheck") && form.checked("TitlesCheck"));
    for (const char* locked : csvLockedBoxes) {
        QVERIFY2(!form.checked(locked), locked);
        QVERIFY2(!form.enabled(locked), locked);
    }

    // Turning it off switches the name to .txt and the delimiter to TAB, whatever they were before
    // the preset.
    form.click("CheckBox10");
    QCOMPARE(form.fileName()->text(), back);
    QCOMPARE(form.delimiter()->currentText(), QStringLiteral("TAB"));
    // Quotes and titles stay; the three boxes come back, still unchecked.
    QVERIFY(form.checked("QuotesCheck") && form.checked("TitlesCheck"));
    for (const char* box : csvLockedBoxes) {
        QVERIFY2(!form.checked(box), box);
        QVERIFY2(form.enabled(box), box);
    }
}

// The handler registered for "OutputFileDialog" records the title, the preselected file and the
// filters the file dialog was opened with, and picks the file named by answer while answer is
// non-empty.
void SaveDialogsTest::browsePicksTheFileWithTheTypesOfThePreset() {
    FixtureTree out;
    SessionState state;
    state.saveName = QFile::encodeName(out.path("list.txt")).toStdString();
    SaveAsFixture form(state);
    QStringList asked;
    QString answer = out.path("chosen.csv");
    form.dialogs().answer("OutputFileDialog", [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        asked << files.windowTitle() << files.selectedFiles().value(0)
              << files.nameFilters().join(";;");
        QVERIFY(files.testOption(QFileDialog::DontConfirmOverwrite));
        if (!answer.isEmpty())
            chooseFile(files, answer);
    });

    // Button1 opens the file dialog on the current name with text filters; the chosen file
    // replaces the name field even though it ends in .csv while the preset is off.
    form.click("Button1");
    QCOMPARE(asked, QStringList({"Write to filename", out.path("list.txt"),
                                 "Text files (*.txt);;All files (*.*)"}));
    QCOMPARE(form.fileName()->text(), out.path("chosen.csv"));

    asked.clear();
    answer.clear();  // cancelled: the name stays
    form.click("CheckBox10");
    form.click("Button1");
    // With CheckBox10 on, the first filter lists *.csv under the same caption.
    QCOMPARE(asked.value(2), QStringLiteral("Text files (*.csv);;All files (*.*)"));
    QCOMPARE(form.fileName()->text(), out.path("chosen.csv"));
}

// Rows map each button of TForm5 to the dialog's result code and its Answer: 1 for Replace, 2 for
// Append, 3 for Cancel. An empty button name makes the test press Escape, which gives the same
// code and answer as Cancel.
void SaveDialogsTest::savingFileAnswersByButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Replace") << "ReplaceButton" << 1 << Answer::Replace;
    QTest::newRow("Append") << "AppendButton" << 2 << Answer::Append;
    QTest::newRow("Cancel") << "CancelButton" << 3 << Answer::Cancel;
    QTest::newRow("Esc") << "" << 3 << Answer::Cancel;
}

void SaveDialogsTest::savingFileAnswersByButton() {
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(Answer, answer);
    // The name passed in is shown in FileNameLabel; the title bar is expected to have no close
    // button, leaving the three buttons and Escape as the ways out.
    SavingFileDialog dialog("/tmp/out/list.txt");
    dialog.show();
    QCOMPARE(dialog.objectName(), QStringLiteral("TForm5"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Saving file"));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.findChild<QLabel*>("FileNameLabel")->text(),
             QStringLiteral("/tmp/out/list.txt"));
    QCOMPARE(dialog.findChild<QLabel*>("FileExistsLabel")->text(), QStringLiteral(" File exists "));
    QCOMPARE(dialog.findChild<QPushButton*>("ReplaceButton")->text(), QStringLiteral("&Replace"));
    QCOMPARE(dialog.findChild<QPushButton*>("AppendButton")->text(), QStringLiteral("&Append"));
    QCOMPARE(dialog.findChild<QPushButton*>("CancelButton")->text(), QStringLiteral("&Cancel"));

    // Escape goes to the dialog itself; either way out must hide the dialog and set both result()
    // and answer().
    if (button.isEmpty()) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.answer(), answer);
}

// The window's boxes route the question about an existing file to TForm5.
void SaveDialogsTest::replaceAppendCancelQuestionShowsSavingFile() {
    // The handler runs once TForm5 is shown modally: it reads the name shown and presses Append,
    // so showMessageBox returns without waiting for input.
    QString shownName;
    whenModalShows("TForm5", [&](QWidget* form) {
        shownName = form->findChild<QLabel*>("FileNameLabel")->text();
        form->findChild<QPushButton*>("AppendButton")->click();
    });
    // For the ReplaceAppendCancel buttons the message text is the file name, and it reaches TForm5
    // as the name to show.
    const Answer answer =
        showMessageBox(nullptr, MessageKind::Confirmation, QStringLiteral("/tmp/x.txt"),
                       Buttons::ReplaceAppendCancel);
    QCOMPARE(answer, Answer::Append);
    QCOMPARE(shownName, QStringLiteral("/tmp/x.txt"));
    // A box of this button set that is closed without a button press counts as Cancel.
    QCOMPARE(closedAnswer(Buttons::ReplaceAppendCancel), Answer::Cancel);
}

// Runs every slot of this suite; the value is QTest::qExec's result, non-zero when any test fails.
int runSaveDialogsTests(int argc, char** argv) {
    SaveDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "SaveDialogsTest.moc"
