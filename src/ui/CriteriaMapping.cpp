// The mapping between the criteria controls and ScanCriteria, both ways, and what follows
// from the criteria on screen: the ">" marks of the tab captions.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "ui/CriteriaPanel.h"
#include "ui/QtText.h"

namespace kestrix::ui {

namespace {

// The unit is the combo's index cast straight to SizeUnit, so the items Bytes, KBytes, MBytes and
// GBytes must stay in SizeUnit's order; the number is kept as the text typed.
SizeBound readSize(const QCheckBox* check, const QLineEdit* number, const QComboBox* unit) {
    return SizeBound{check->isChecked(), toUtf8String(number->text()),
                     static_cast<SizeUnit>(unit->currentIndex())};
}

DateBound readDate(const QCheckBox* check, const QDateTimeEdit* picker) {
    const QDate date = picker->date();
    // Only the date part is kept; civilDayNumber turns year, month and day into the day number
    // stored in the bound.
    return DateBound{check->isChecked(), civilDayNumber(date.year(), date.month(), date.day())};
}

TimeBound readTime(const QCheckBox* check, const QDateTimeEdit* picker) {
    // Milliseconds since midnight: 13:30:00 gives 48600000.
    return TimeBound{check->isChecked(), picker->time().msecsSinceStartOfDay()};
}

// Day numbers count from 1970-01-01: day 0 is that date and day 31 is 1970-02-01.
QDate dateOfDayNumber(std::int64_t day) {
    return QDate(1970, 1, 1).addDays(day);
}

}  // namespace

ScanCriteria CriteriaPanel::criteria() const {
    ScanCriteria c;
    c.scanArgument = toUtf8String(scanCombo_->currentText());
    // checkedId() is -1 when no radio is checked; the clamp reads that as id 0, the first radio.
    c.combine = static_cast<Combine>(std::max(0, combine_->checkedId()));
    c.ignoreCase = ignoreCase_->isChecked();
    c.regularExpression = regularExpression_->isChecked();
    c.includeDirectories = directories_->isChecked();
    c.includeFilenames = filenames_->isChecked();
    c.scanSubDirectories = subDirectories_->isChecked();
    c.appendResults = append_->isChecked();

    c.matchPath = matchPath_->isChecked();
    c.matchName = matchName_->isChecked();
    c.matchExtension = matchExtension_->isChecked();

    c.attrAny = attrAny_->isChecked();
    c.attrNormal = attrNormal_->isChecked();
    c.attrArchive = attrArchive_->isChecked();
    c.attrSystem = attrSystem_->isChecked();
    c.attrHidden = attrHidden_->isChecked();
    c.attrReadOnly = attrReadOnly_->isChecked();

    c.sizeMin = readSize(sizeMin_.check, sizeMin_.number, sizeMin_.unit);
    c.sizeMax = readSize(sizeMax_.check, sizeMax_.number, sizeMax_.unit);

    c.modifiedDateFrom = readDate(modified_[0].check, modified_[0].picker);
    c.modifiedDateTo = readDate(modified_[1].check, modified_[1].picker);
    c.modifiedTimeFrom = readTime(modified_[2].check, modified_[2].picker);
    c.modifiedTimeTo = readTime(modified_[3].check, modified_[3].picker);
    c.createdDateFrom = readDate(created_[0].check, created_[0].picker);
    c.createdDateTo = readDate(created_[1].check, created_[1].picker);
    c.createdTimeFrom = readTime(created_[2].check, created_[2].picker);
    c.createdTimeTo = readTime(created_[3].check, created_[3].picker);
    return c;
}

void CriteriaPanel::showCriteria(const ScanCriteria& c) {
    // While showing_ is true, controlChanged and limitEdited ignore the signals these setters
    // raise, so no bound gets ticked and no criteriaChanged is emitted; the rollback restores the
    // previous value on return.
    const QScopedValueRollback showing(showing_, true);
    scanCombo_->setEditText(toQString(c.scanArgument));
    // The button id is the Combine value, matching the ids the radios were given when added.
    combine_->button(static_cast<int>(c.combine))->setChecked(true);
    ignoreCase_->setChecked(c.ignoreCase);
    regularExpression_->setChecked(c.regularExpression);
    directories_->setChecked(c.includeDirectories);
    filenames_->setChecked(c.includeFilenames);
    subDirectories_->setChecked(c.scanSubDirectories);
    append_->setChecked(c.appendResults);

    matchPath_->setChecked(c.matchPath);
    matchName_->setChecked(c.matchName);
    matchExtension_->setChecked(c.matchExtension);

    attrAny_->setChecked(c.attrAny);
    attrNormal_->setChecked(c.attrNormal);
    attrArchive_->setChecked(c.attrArchive);
    attrSystem_->setChecked(c.attrSystem);
    attrHidden_->setChecked(c.attrHidden);
    attrReadOnly_->setChecked(c.attrReadOnly);

    // Each pair holds copies of a row's widget pointers, so the setters still reach the real
    // widgets.
    for (const auto& [row, bound] :
         {std::pair{sizeMin_, c.sizeMin}, std::pair{sizeMax_, c.sizeMax}}) {
        row.check->setChecked(bound.enabled);
        row.number->setText(toQString(bound.value));
        row.unit->setCurrentIndex(static_cast<int>(bound.unit));
    }

    // Rows 0 and 1 are the date pickers and rows 2 and 3 the time pickers, in the order the page
    // was built.
    const auto showDates = [](const DateTimeRows& rows, const DateBound& from, const DateBound& to,
                              const TimeBound& timeFrom, const TimeBound& timeTo) {
        rows[0].check->setChecked(from.enabled);
        rows[0].picker->setDate(dateOfDayNumber(from.day));
        rows[1].check->setChecked(to.enabled);
        rows[1].picker->setDate(dateOfDayNumber(to.day));
        rows[2].check->setChecked(timeFrom.enabled);
        rows[2].picker->setTime(QTime::fromMSecsSinceStartOfDay(timeFrom.msOfDay));
        rows[3].check->setChecked(timeTo.enabled);
        rows[3].picker->setTime(QTime::fromMSecsSinceStartOfDay(timeTo.msOfDay));
    };
    showDates(modified_, c.modifiedDateFrom, c.modifiedDateTo, c.modifiedTimeFrom,
              c.modifiedTimeTo);
    showDates(created_, c.createdDateFrom, c.createdDateTo, c.createdTimeFrom, c.createdTimeTo);

    // Called directly because the silenced controlChanged did not refresh the captions.
    updateTabCaptions(c);
}

void CriteriaPanel::showScanArgument(const std::string& argument) {
    const QString text = toQString(argument);
    if (scanCombo_->currentText() == text)
        return;
    // Equal text returns early; otherwise the text is set with the combo's signals blocked, so
    // editTextChanged neither updates the captions nor emits criteriaChanged.
    const QSignalBlocker blocker(scanCombo_);
    scanCombo_->setEditText(text);
}

void CriteriaPanel::showHistory(const std::vector<std::string>& history, int index,
                                const std::string& argument) {
    {
        // Signals stay blocked while the list is rebuilt, so clearing, filling and selecting emit
        // nothing.
        const QSignalBlocker blocker(scanCombo_);
        scanCombo_->clear();
        for (const std::string& line : history)
            scanCombo_->addItem(toQString(line));
        // On an editable combo, choosing an item also replaces the edit text, which
        // showScanArgument then sets back to argument when the two differ.
        scanCombo_->setCurrentIndex(index);
    }
    showScanArgument(argument);
}

// The leading ">" tells which tabs hold an active criterion.
void CriteriaPanel::updateTabCaptions(const ScanCriteria& c) {
    // Example: a Size tab with its Min bound on reads ">Size", and with both bounds off plain
    // "Size"; pageChanged relies on the unmarked captions of the date tabs.
    const auto mark = [](bool active, const QString& caption) {
        return active ? QStringLiteral(">") + caption : caption;
    };
    setTabText(indexOf(filePage_), mark(c.fileTabActive(), QStringLiteral("File")));
    setTabText(indexOf(attribPage_), mark(!c.allAttributes(), QStringLiteral("Attrib")));
    setTabText(indexOf(sizePage_),
               mark(c.sizeMin.enabled || c.sizeMax.enabled, QStringLiteral("Size")));
    setTabText(indexOf(modifiedPage_), mark(c.anyModifiedBound(), QStringLiteral("Modified")));
    setTabText(indexOf(createdPage_), mark(c.anyCreatedBound(), QStringLiteral("Created")));
}

void CriteriaPanel::setPickersToNow(const DateTimeRows& rows) {
    // One reading of the clock serves every row, so all pickers in the set show the same instant.
    const LocalDateTime now = clock_.now();
    const QDate today(now.year, now.month, now.day);
    const QTime time(now.hour, now.minute, now.second, now.millisecond);
    // Raised so that the pickers' dateTimeChanged neither ticks their checkboxes through
    // limitEdited nor emits criteriaChanged.
    const QScopedValueRollback showing(showing_, true);
    for (const PickerRow& row : rows) {
        // A picker that shows any date section is a date picker; the others show time only and get
        // the time of day.
        if (row.picker->displayedSections() & QDateTimeEdit::DateSections_Mask) {
            row.picker->setDate(today);
        } else {
            row.picker->setTime(time);
        }
    }
}

}  // namespace kestrix::ui
