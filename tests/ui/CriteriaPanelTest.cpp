// The criteria tabs: every control reaches ScanCriteria, the tab captions carry the ">" marks,
// editing a limit switches it on, and opening an unmarked date tab starts its pickers at now.
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>

#include "UiTestSupport.h"

namespace kestrix::ui::test {

namespace {

using Field = std::function<bool(const ScanCriteria&)>;

// Looks the page up by its widget rather than by a fixed index, so the caption is read wherever
// the page sits in PageControl1. If the page is not one of its tabs, indexOf gives -1 and tabText
// returns an empty string.
QString tabCaption(WindowHarness& harness, const char* pageName) {
    auto* tabs = harness.find<QTabWidget>("PageControl1");
    return tabs->tabText(tabs->indexOf(harness.find<QWidget>(pageName)));
}

}  // namespace

// Each slot builds its own FixtureTree and WindowHarness, so no criteria, caption or picker value
// carries over from one test to the next.
class CriteriaPanelTest : public QObject {
    Q_OBJECT

private slots:
    void defaultsMatchAReset();
    void eachBoxReachesItsCriterionAndCaption_data();
    void eachBoxReachesItsCriterionAndCaption();
    void typingALimitSwitchesItOn();
    void openingAnUnmarkedDateTabStartsItsPickersAtNow();
    void combineRadiosAreExclusive();
};

// A freshly opened window must hold a default ScanCriteria whose date and time bounds are filled
// with the harness's fixed moment, while every enabled flag keeps its default-constructed value.
void CriteriaPanelTest::defaultsMatchAReset() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    ScanCriteria expected;
    // This day must match fixedMoment(). The date tab test reads that same moment back from the
    // pickers as 2024-02-29 and 13:14:15.016.
    const std::int64_t today = civilDayNumber(2024, 2, 29);
    const std::int32_t now = fixedMoment().msOfDay();
    // Only the values are set here, not the enabled flags. A reset fills the pickers with now
    // without switching any bound on.
    for (DateBound* bound : {&expected.modifiedDateFrom, &expected.modifiedDateTo,
                             &expected.createdDateFrom, &expected.createdDateTo}) {
        bound->day = today;
    }
    for (TimeBound* bound : {&expected.modifiedTimeFrom, &expected.modifiedTimeTo,
                             &expected.createdTimeFrom, &expected.createdTimeTo}) {
        bound->msOfDay = now;
    }
    QVERIFY(harness.window().criteria() == expected);
    QCOMPARE(harness.find<QComboBox>("SizeMinUnit")->currentText(), QStringLiteral("KBytes"));
    QCOMPARE(harness.find<QLineEdit>("SizeMaxEdit")->text(), QStringLiteral("999999999"));
    auto* tabs = harness.find<QTabWidget>("PageControl1");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    // With no bound switched on, no caption carries the ">" mark.
    QCOMPARE(captions, QStringList({"Scan", "File", "Attrib", "Size", "Modified", "Created"}));
    QCOMPARE(harness.window().windowTitle(), QStringLiteral("Kestrix Version 1.3.5"));

    // Captions are used exactly, trailing blanks included.
    const std::pair<const char*, const char*> texts[] = {
        {"CombineOr", "Or "},         {"IgnoreCaseCheck", "Ignore case "},
        {"AppendCheck", "Append "},   {"SubDirectoriesCheck", "scan sub-directories"},
        {"SizeMaxCheck", "Max."},     {"CreatedTimeToCheck", "To:"},
        {"SpeedButton14", "Dir *.*"}, {"SpeedButton35", "Clear address bar"},
    };
    // fromLatin1 keeps every character, so a missing or extra trailing blank in a button text
    // fails the comparison.
    for (const auto& [name, text] : texts) {
        QCOMPARE(harness.find<QAbstractButton>(name)->text(), QString::fromLatin1(text));
    }
}

// Each row gives the check box, a getter for the criterion it drives, the page whose caption it
// may change, and the caption expected while the box is flipped away from its default.
void CriteriaPanelTest::eachBoxReachesItsCriterionAndCaption_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("markedCaption");

    // Rows are named after the box, so a failure names the control that went wrong.
    const auto row = [](const char* box, Field field, const char* page, const char* caption) {
        QTest::newRow(box) << QString::fromLatin1(box) << field << QString::fromLatin1(page)
                           << QString::fromLatin1(caption);
    };
    // Boxes of the "Scan" tab change no caption.
    row(
        "IgnoreCaseCheck", [](const ScanCriteria& c) { return c.ignoreCase; }, "ScanTab", "Scan");
    row(
        "RegularExpressionCheck", [](const ScanCriteria& c) { return c.regularExpression; },
        "ScanTab", "Scan");
    // This box lives on the File tab but expects the plain "File" caption, so toggling it must not
    // mark the tab, unlike the Match boxes below.
    row(
        "DirectoriesCheck", [](const ScanCriteria& c) { return c.includeDirectories; }, "FileTab",
        "File");
    row(
        "FilenamesCheck", [](const ScanCriteria& c) { return c.includeFilenames; }, "ScanTab",
        "Scan");
    row(
        "SubDirectoriesCheck", [](const ScanCriteria& c) { return c.scanSubDirectories; },
        "ScanTab", "Scan");
    row(
        "AppendCheck", [](const ScanCriteria& c) { return c.appendResults; }, "ScanTab", "Scan");
    row(
        "MatchPathCheck", [](const ScanCriteria& c) { return c.matchPath; }, "FileTab", ">File");
    row(
        "MatchNameCheck", [](const ScanCriteria& c) { return c.matchName; }, "FileTab", ">File");
    row(
        "MatchExtensionCheck", [](const ScanCriteria& c) { return c.matchExtension; }, "FileTab",
        ">File");
    row(
        "AttrAnyCheck", [](const ScanCriteria& c) { return c.attrAny; }, "AttribTab", ">Attrib");
    row(
        "AttrNormalCheck", [](const ScanCriteria& c) { return c.attrNormal; }, "AttribTab",
        ">Attrib");
    row(
        "AttrArchiveCheck", [](const ScanCriteria& c) { return c.attrArchive; }, "AttribTab",
        ">Attrib");
    row(
        "AttrSystemCheck", [](const ScanCriteria& c) { return c.attrSystem; }, "AttribTab",
        ">Attrib");
    row(
        "AttrHiddenCheck", [](const ScanCriteria& c) { return c.attrHidden; }, "AttribTab",
        ">Attrib");
    row(
        "AttrReadOnlyCheck", [](const ScanCriteria& c) { return c.attrReadOnly; }, "AttribTab",
        ">Attrib");
    // For size and date bounds the getter reads the enabled flag, so only switching the bound on
    // or off is checked here, not its value.
    row(
        "SizeMinCheck", [](const ScanCriteria& c) { return c.sizeMin.enabled; }, "SizeTab",
        ">Size");
    row(
        "SizeMaxCheck", [](const ScanCriteria& c) { return c.sizeMax.enabled; }, "SizeTab",
        ">Size");
    // Only one date bound and one time bound per date tab are sampled. Each is expected to mark
    // its own tab.
    row(
        "ModifiedDateFromCheck", [](const ScanCriteria& c) { return c.modifiedDateFrom.enabled; },
        "ModifiedTab", ">Modified");
    row(
        "ModifiedTimeToCheck", [](const ScanCriteria& c) { return c.modifiedTimeTo.enabled; },
        "ModifiedTab", ">Modified");
    row(
        "CreatedDateToCheck", [](const ScanCriteria& c) { return c.createdDateTo.enabled; },
        "CreatedTab", ">Created");
    row(
        "CreatedTimeFromCheck", [](const ScanCriteria& c) { return c.createdTimeFrom.enabled; },
        "CreatedTab", ">Created");
}

// The test first checks that the box and the criterion agree. One click must flip the criterion
// and set the marked caption, and a second click must restore both.
void CriteriaPanelTest::eachBoxReachesItsCriterionAndCaption() {
    QFETCH(QString, box);
    QFETCH(Field, field);
    QFETCH(QString, page);
    QFETCH(QString, markedCaption);
    FixtureTree tree;
    WindowHarness harness(tree.root());
    auto* check = harness.find<QCheckBox>(box.toLatin1().constData());
    // The QByteArray is kept alive in a variable so that the const char* passed to tabCaption
    // stays valid across all three calls.
    const QByteArray pageName = page.toLatin1();
    const QString caption = tabCaption(harness, pageName.constData());
    const bool before = field(harness.window().criteria());
    QCOMPARE(check->isChecked(), before);

    // click() goes through the button's user path and emits clicked as well as toggled, as a mouse
    // click would.
    check->click();
    QCOMPARE(field(harness.window().criteria()), !before);
    QCOMPARE(tabCaption(harness, pageName.constData()), markedCaption);

    check->click();
    QCOMPARE(field(harness.window().criteria()), before);
    QCOMPARE(tabCaption(harness, pageName.constData()), caption);
}

// Editing a value is enough to switch its bound on; no check box is clicked anywhere in this test.
void CriteriaPanelTest::typingALimitSwitchesItOn() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    auto* number = harness.find<QLineEdit>("SizeMinEdit");
    // Selecting all first makes the typed keys replace the default text instead of being appended
    // to it.
    number->selectAll();
    QTest::keyClicks(number, "12x3");  // the letter is refused
    const ScanCriteria& criteria = harness.window().criteria();
    QVERIFY(criteria.sizeMin.enabled);
    QCOMPARE(criteria.sizeMin.value, std::string("123"));
    QCOMPARE(tabCaption(harness, "SizeTab"), QStringLiteral(">Size"));

    // The unit is expected to reach the criteria as soon as the combo changes; index 2 must be
    // MBytes.
    harness.find<QComboBox>("SizeMinUnit")->setCurrentIndex(2);
    QCOMPARE(harness.window().criteria().sizeMin.unit, SizeUnit::MBytes);

    number->selectAll();
    // Ten digits are typed but only nine are kept, "123456789", which is as long as the default
    // maximum "999999999".
    QTest::keyClicks(number, "1234567890");
    QCOMPARE(harness.window().criteria().sizeMin.value, std::string("123456789"));

    // A picker changed by hand switches its own bound on, and only that one.
    auto* picker = harness.find<QDateTimeEdit>("CreatedTimeToPicker");
    // The key goes to the focused widget, and Key_Up steps the picker's current section. That
    // counts as a change by hand.
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Up);
    QVERIFY(harness.window().criteria().createdTimeTo.enabled);
    QVERIFY(!harness.window().criteria().createdTimeFrom.enabled);
    QCOMPARE(tabCaption(harness, "CreatedTab"), QStringLiteral(">Created"));
}

// Showing a date tab with no bound switched on resets its pickers to the fixed moment. A tab that
// has a bound switched on keeps what was entered.
void CriteriaPanelTest::openingAnUnmarkedDateTabStartsItsPickersAtNow() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    auto* tabs = harness.find<QTabWidget>("PageControl1");
    auto* dateFrom = harness.find<QDateTimeEdit>("ModifiedDateFromPicker");
    auto* timeTo = harness.find<QDateTimeEdit>("ModifiedTimeToPicker");
    const auto showTab = [&](const char* page) {
        tabs->setCurrentWidget(harness.find<QWidget>(page));
    };

    // An unmarked tab forgets a value that left no bound switched on.
    {
        // The blocker stops the picker's change signals for this scope, so the new date does not
        // switch the bound on and the tab stays unmarked.
        const QSignalBlocker quiet(dateFrom);
        dateFrom->setDate(QDate(2001, 1, 1));
    }
    // Opening the unmarked tab overwrites the 2001 date with the fixed moment's date, and sets the
    // time pickers to its time as well.
    showTab("ModifiedTab");
    QCOMPARE(dateFrom->date(), QDate(2024, 2, 29));
    QCOMPARE(timeTo->time(), QTime(13, 14, 15, 16));

    // A marked tab keeps its values.
    harness.find<QCheckBox>("ModifiedDateFromCheck")->click();
    // Without a blocker this change reaches the criteria. The next check confirms the day stored
    // there.
    dateFrom->setDate(QDate(2001, 1, 1));
    // Leaving and returning exercises the tab-open path again. Because the tab is now marked, the
    // pickers are not reset.
    showTab("ScanTab");
    showTab("ModifiedTab");
    QCOMPARE(dateFrom->date(), QDate(2001, 1, 1));
    QCOMPARE(harness.window().criteria().modifiedDateFrom.day, civilDayNumber(2001, 1, 1));
}

// The three Combine radios behave as one exclusive group that sets criteria().combine.
void CriteriaPanelTest::combineRadiosAreExclusive() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    QCOMPARE(harness.find<QAbstractButton>("CombineOr")->text(), QStringLiteral("Or "));
    harness.click("CombineNot");
    QCOMPARE(harness.window().criteria().combine, Combine::Not);
    harness.click("CombineAnd");
    QCOMPARE(harness.window().criteria().combine, Combine::And);
    // Checking CombineAnd must uncheck CombineNot without any other call.
    QVERIFY(!harness.find<QAbstractButton>("CombineNot")->isChecked());
}

// qExec returns 0 when every slot passes and a nonzero count otherwise.
int runCriteriaPanelTests(int argc, char** argv) {
    CriteriaPanelTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "CriteriaPanelTest.moc"
