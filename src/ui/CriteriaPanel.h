#pragma once

#include <QTabWidget>
#include <array>
#include <string>
#include <vector>

#include "core/base/DateTime.h"
#include "core/scan/ScanCriteria.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QCompleter;
class QDateTimeEdit;
class QLineEdit;

namespace kestrix::ui {

// The criteria tabs "Scan", "File", "Attrib", "Size", "Modified" and "Created" (PageControl1).
// Every change of a control is announced with criteriaChanged(); criteria() reads them all.
class CriteriaPanel : public QTabWidget {
    Q_OBJECT

public:
    explicit CriteriaPanel(const Clock& clock, QWidget* parent = nullptr);

    // The criteria as the controls show them: the one mapping from controls to ScanCriteria.
    ScanCriteria criteria() const;
    // Puts criteria into the controls without announcing a change.
    void showCriteria(const ScanCriteria& criteria);

    QComboBox* scanCombo() const { return scanCombo_; }
    // The scan argument's drop-down list, with `index` selected; the typed text stays `argument`.
    void showHistory(const std::vector<std::string>& history, int index,
                     const std::string& argument);
    // Shows `argument` in the scan combo without announcing a change.
    void showScanArgument(const std::string& argument);
    bool scanTabActive() const;
    // The scan combo completes typed text from its drop-down list ("Autocomplete").
    void setCompletion(bool on);
    // The scan tab's check box "Append " (scan-to-file mode disables it).
    void setAppendEnabled(bool enabled);

signals:
    void criteriaChanged();
    // Enter was pressed in the scan combo (the key is swallowed).
    void argumentEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SizeRow {
        QCheckBox* check = nullptr;
        QLineEdit* number = nullptr;
        QComboBox* unit = nullptr;
    };
    struct PickerRow {
        QCheckBox* check = nullptr;
        QDateTimeEdit* picker = nullptr;
    };
    // Date From, date To, time From, time To.
    using DateTimeRows = std::array<PickerRow, 4>;

    QWidget* buildScanPage();
    QWidget* buildFilePage();
    QWidget* buildAttribPage();
    QWidget* buildSizePage();
    QWidget* buildDateTimePage(const QString& name, DateTimeRows& rows);
    SizeRow buildSizeRow(const QString& caption, const QString& name);
    QCheckBox* addCheckBox(const QString& caption, const QString& name);

    void controlChanged();
    void limitEdited(QCheckBox* check);
    void updateTabCaptions(const ScanCriteria& criteria);
    void pageChanged(int index);
    void setPickersToNow(const DateTimeRows& rows);

    const Clock& clock_;
    bool showing_ = false;  // controls are being set from criteria, not edited
    QComboBox* scanCombo_ = nullptr;
    QCompleter* completer_ = nullptr;  // made on first use, kept while switched off
    QButtonGroup* combine_ = nullptr;
    QCheckBox* ignoreCase_ = nullptr;
    QCheckBox* regularExpression_ = nullptr;
    QCheckBox* directories_ = nullptr;
    QCheckBox* filenames_ = nullptr;
    QCheckBox* subDirectories_ = nullptr;
    QCheckBox* append_ = nullptr;
    QCheckBox* matchPath_ = nullptr;
    QCheckBox* matchName_ = nullptr;
    QCheckBox* matchExtension_ = nullptr;
    QCheckBox* attrAny_ = nullptr;
    QCheckBox* attrNormal_ = nullptr;
    QCheckBox* attrArchive_ = nullptr;
    QCheckBox* attrSystem_ = nullptr;
    QCheckBox* attrHidden_ = nullptr;
    QCheckBox* attrReadOnly_ = nullptr;
    SizeRow sizeMin_, sizeMax_;
    DateTimeRows modified_, created_;
    QWidget* scanPage_ = nullptr;
    QWidget* filePage_ = nullptr;
    QWidget* attribPage_ = nullptr;
    QWidget* sizePage_ = nullptr;
    QWidget* modifiedPage_ = nullptr;
    QWidget* createdPage_ = nullptr;
};

}  // namespace kestrix::ui
