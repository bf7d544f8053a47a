/*
 * Builds the criteria panel as six tabs (Scan, File, Attrib, Size, Modified, Created) and routes
 * the controls' signals. Every checkbox, radio, text and picker change reaches controlChanged,
 * which, unless showing_ is set, recomputes criteria() for the tab captions and emits
 * criteriaChanged. Editing a size limit or a picker by hand also ticks its checkbox through
 * limitEdited. Return or Enter in the scan combo becomes argumentEntered. Methods that set
 * controls from code raise showing_ first so these handlers stay quiet.
 */
#include "ui/CriteriaPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "ui/widgets/FlatButton.h"

namespace kestrix::ui {

// All pages are built before showCriteria and setPickersToNow write to their widgets;
// buildDateTimePage fills modified_ and created_.
CriteriaPanel::CriteriaPanel(const Clock& clock, QWidget* parent)
    : QTabWidget(parent), clock_(clock) {
    setObjectName(QStringLiteral("PageControl1"));
    scanPage_ = buildScanPage();
    filePage_ = buildFilePage();
    attribPage_ = buildAttribPage();
    sizePage_ = buildSizePage();
    modifiedPage_ = buildDateTimePage(QStringLiteral("Modified"), modified_);
    createdPage_ = buildDateTimePage(QStringLiteral("Created"), created_);
    addTab(scanPage_, QStringLiteral("Scan"));
    addTab(filePage_, QStringLiteral("File"));
    addTab(attribPage_, QStringLiteral("Attrib"));
    addTab(sizePage_, QStringLiteral("Size"));
    addTab(modifiedPage_, QStringLiteral("Modified"));
    addTab(createdPage_, QStringLiteral("Created"));

    showCriteria(ScanCriteria{});
    // Every picker starts at today and now, as after a reset.
    setPickersToNow(modified_);
    setPickersToNow(created_);
    // Connected after the tabs are added, so making the first tab current does not run
    // pageChanged.
    connect(this, &QTabWidget::currentChanged, this, &CriteriaPanel::pageChanged);
}

// Each checkbox is made without a parent and is reparented when its page's layout takes it; every
// toggle goes to controlChanged.
QCheckBox* CriteriaPanel::addCheckBox(const QString& caption, const QString& name) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    connect(box, &QCheckBox::toggled, this, &CriteriaPanel::controlChanged);
    return box;
}

QWidget* CriteriaPanel::buildScanPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ScanTab"));

    scanCombo_ = new QComboBox;
    scanCombo_->setObjectName(QStringLiteral("ComboBox1"));
    scanCombo_->setEditable(true);
    // NoInsert keeps Return from adding the typed text as an item, and no completer is set until
    // setCompletion turns one on.
    scanCombo_->setInsertPolicy(QComboBox::NoInsert);
    scanCombo_->setCompleter(nullptr);
    // The filter sits on both the combo and its line edit, so Return is caught whichever of them
    // has focus.
    scanCombo_->installEventFilter(this);
    scanCombo_->lineEdit()->installEventFilter(this);
    connect(scanCombo_, &QComboBox::editTextChanged, this, &CriteriaPanel::controlChanged);
    auto* clearArgument =
        flatButton(QStringLiteral("Clear scan argument"), QStringLiteral("SpeedButton36"),
                   QStyle::SP_LineEditClearButton, page);
    connect(clearArgument, &QToolButton::clicked, this, [this] {
        scanCombo_->clearEditText();
        scanCombo_->setFocus();
    });
    auto* argumentRow = new QHBoxLayout;
    argumentRow->addWidget(clearArgument);
    argumentRow->addWidget(scanCombo_, 1);

    combine_ = new QButtonGroup(page);
    const std::array<std::pair<const char*, const char*>, 3> radios{{
        {"Or ", "CombineOr"},
        {"And", "CombineAnd"},
        {"Not", "CombineNot"},
    }};
    auto* radioColumn = new QVBoxLayout;
    for (std::size_t i = 0; i < radios.size(); ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(radios[i].first));
        radio->setObjectName(QString::fromLatin1(radios[i].second));
        // Ids 0, 1 and 2 follow the list order and are the values criteria() casts to Combine and
        // showCriteria looks up.
        combine_->addButton(radio, static_cast<int>(i));
        radioColumn->addWidget(radio);
        // A switch toggles two radios, one off and one on, so controlChanged runs twice for it.
        connect(radio, &QRadioButton::toggled, this, &CriteriaPanel::controlChanged);
    }
    radioColumn->addStretch();

    ignoreCase_ = addCheckBox(QStringLiteral("Ignore case "), QStringLiteral("IgnoreCaseCheck"));
    regularExpression_ =
        addCheckBox(QStringLiteral("Regular Expression"), QStringLiteral("RegularExpressionCheck"));
    directories_ = addCheckBox(QStringLiteral("Directories"), QStringLiteral("DirectoriesCheck"));
    filenames_ = addCheckBox(QStringLiteral("Filenames"), QStringLiteral("FilenamesCheck"));
    subDirectories_ =
        addCheckBox(QStringLiteral("scan sub-directories"), QStringLiteral("SubDirectoriesCheck"));
    append_ = addCheckBox(QStringLiteral("Append "), QStringLiteral("AppendCheck"));

    auto* options = new QGridLayout;
    options->addWidget(ignoreCase_, 0, 0);
    options->addWidget(regularExpression_, 1, 0);
    options->addWidget(append_, 2, 0);
    options->addWidget(directories_, 0, 1);
    options->addWidget(filenames_, 1, 1);
    options->addWidget(subDirectories_, 2, 1);

    auto* row = new QHBoxLayout;
    row->addLayout(radioColumn);
    row->addLayout(options, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(argumentRow);
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

QWidget* CriteriaPanel::buildFilePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("FileTab"));
    matchPath_ = addCheckBox(QStringLiteral("Path"), QStringLiteral("MatchPathCheck"));
    matchName_ = addCheckBox(QStringLiteral("Name"), QStringLiteral("MatchNameCheck"));
    matchExtension_ =
        addCheckBox(QStringLiteral("Extension"), QStringLiteral("MatchExtensionCheck"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(matchPath_);
    layout->addWidget(matchName_);
    layout->addWidget(matchExtension_);
    layout->addStretch();
    return page;
}

QWidget* CriteriaPanel::buildAttribPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("AttribTab"));
    attrAny_ = addCheckBox(QStringLiteral("Any file"), QStringLiteral("AttrAnyCheck"));
    attrNormal_ = addCheckBox(QStringLiteral("Normal"), QStringLiteral("AttrNormalCheck"));
    attrArchive_ = addCheckBox(QStringLiteral("Archive"), QStringLiteral("AttrArchiveCheck"));
    attrSystem_ = addCheckBox(QStringLiteral("System"), QStringLiteral("AttrSystemCheck"));
    attrHidden_ = addCheckBox(QStringLiteral("Hidden"), QStringLiteral("AttrHiddenCheck"));
    attrReadOnly_ = addCheckBox(QStringLiteral("Read only"), QStringLiteral("AttrReadOnlyCheck"));
    auto* layout = new QGridLayout(page);
    layout->addWidget(attrAny_, 0, 0);
    layout->addWidget(attrNormal_, 1, 0);
    layout->addWidget(attrArchive_, 2, 0);
    layout->addWidget(attrSystem_, 0, 1);
    layout->addWidget(attrHidden_, 1, 1);
    layout->addWidget(attrReadOnly_, 2, 1);
    layout->setRowStretch(3, 1);
    return page;
}

CriteriaPanel::SizeRow CriteriaPanel::buildSizeRow(const QString& caption, const QString& name) {
    SizeRow row;
    row.check = addCheckBox(caption, QStringLiteral("Size%1Check").arg(name));
    row.number = new QLineEdit;
    row.number->setObjectName(QStringLiteral("Size%1Edit").arg(name));
    // Nine digits at most, enforced by both the length and the validator: the largest limit is
    // 999999999 of the chosen unit, and an empty field is allowed.
    row.number->setMaxLength(9);
    row.number->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,9}")), row.number));
    row.unit = new QComboBox;
    row.unit->setObjectName(QStringLiteral("Size%1Unit").arg(name));
    row.unit->addItems({QStringLiteral("Bytes"), QStringLiteral("KBytes"), QStringLiteral("MBytes"),
                        QStringLiteral("GBytes")});
    // textChanged also fires on setText from code, which showing_ filters out; textEdited, below,
    // fires only on user edits.
    connect(row.number, &QLineEdit::textChanged, this, &CriteriaPanel::controlChanged);
    // Typing a limit switches it on.
    QCheckBox* check = row.check;
    // The checkbox pointer is captured by value because row is a local that is copied out on
    // return.
    connect(row.number, &QLineEdit::textEdited, this, [this, check] { limitEdited(check); });
    connect(row.unit, &QComboBox::currentIndexChanged, this, &CriteriaPanel::controlChanged);
    return row;
}

QWidget* CriteriaPanel::buildSizePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SizeTab"));
    sizeMin_ = buildSizeRow(QStringLiteral("Min."), QStringLiteral("Min"));
    sizeMax_ = buildSizeRow(QStringLiteral("Max."), QStringLiteral("Max"));
    auto* layout = new QGridLayout(page);
    int line = 0;
    // Min sits on grid row 0 and Max on row 1; column 3 and the row after them take the spare
    // space.
    for (const SizeRow& row : {sizeMin_, sizeMax_}) {
        layout->addWidget(row.check, line, 0);
        layout->addWidget(row.number, line, 1);
        layout->addWidget(row.unit, line, 2);
        ++line;
    }
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(line, 1);
    return page;
}

QWidget* CriteriaPanel::buildDateTimePage(const QString& name, DateTimeRows& rows) {
    auto* page = new QWidget;
    page->setObjectName(name + QStringLiteral("Tab"));
    const std::array<const char*, 4> parts{"DateFrom", "DateTo", "TimeFrom", "TimeTo"};
    auto* layout = new QGridLayout(page);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool isDate = i < 2;
        const bool isFrom = i % 2 == 0;
        PickerRow& row = rows[i];
        const QString part = name + QString::fromLatin1(parts[i]);
        row.check = addCheckBox(isFrom ? QStringLiteral("From:") : QStringLiteral("To:"),
                                part + QStringLiteral("Check"));
        if (isDate) {
            auto* date = new QDateEdit;
            date->setCalendarPopup(true);
            date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            row.picker = date;
        } else {
            auto* time = new QTimeEdit;
            time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
            row.picker = time;
        }
        row.picker->setObjectName(part + QStringLiteral("Picker"));
        // dateTimeChanged also fires when code sets the picker, which is why showCriteria and
        // setPickersToNow raise showing_.
        connect(row.picker, &QDateTimeEdit::dateTimeChanged, this, &CriteriaPanel::controlChanged);
        // Changing a picker by hand switches its bound on.
        QCheckBox* check = row.check;
        connect(row.picker, &QDateTimeEdit::dateTimeChanged, this,
                [this, check] { limitEdited(check); });
        const int line = isDate ? 0 : 1;
        const int column = isFrom ? 0 : 2;
        layout->addWidget(row.check, line, column);
        layout->addWidget(row.picker, line, column + 1);
    }
    layout->setColumnStretch(4, 1);
    layout->setRowStretch(2, 1);
    return page;
}

bool CriteriaPanel::eventFilter(QObject* watched, QEvent* event) {
    // A Return or Enter press in the filtered widgets is consumed after emitting argumentEntered,
    // so the combo never handles it itself; other events go to the base class.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit argumentEntered();
            return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

bool CriteriaPanel::scanTabActive() const {
    return currentWidget() == scanPage_;
}

void CriteriaPanel::setCompletion(bool on) {
    // The completer is made once, parented to the combo and fed from its item model, so it
    // completes from the history entries; turning completion off detaches it but keeps it.
    if (on && completer_ == nullptr) {
        completer_ = new QCompleter(scanCombo_->model(), scanCombo_);
        completer_->setCompletionMode(QCompleter::InlineCompletion);
        completer_->setCaseSensitivity(Qt::CaseInsensitive);
    }
    scanCombo_->setCompleter(on ? completer_ : nullptr);
}

void CriteriaPanel::setAppendEnabled(bool enabled) {
    append_->setEnabled(enabled);
}

void CriteriaPanel::controlChanged() {
    // Changes made by code while showing_ is set are ignored here; showCriteria refreshes the
    // captions itself.
    if (showing_)
        return;
    // The whole criteria set is read back from the controls, so each caption reflects its own tab
    // and not only the control that changed.
    updateTabCaptions(criteria());
    emit criteriaChanged();
}

// Editing a limit or a picker switches its bound on.
void CriteriaPanel::limitEdited(QCheckBox* check) {
    // Ticking the box toggles it, which runs controlChanged once more; a box that is already
    // ticked emits nothing.
    if (!showing_)
        check->setChecked(true);
}

// Opening a date tab whose criteria are all off starts its pickers at today and now.
void CriteriaPanel::pageChanged(int index) {
    const QString caption = tabText(index);
    // The caption is compared with its mark included: a date tab with an active bound reads
    // ">Modified" or ">Created", matches neither, and returns without touching its pickers.
    if (caption == QStringLiteral("Modified")) {
        setPickersToNow(modified_);
    } else if (caption == QStringLiteral("Created")) {
        setPickersToNow(created_);
    } else {
        return;
    }
    // Emitted here because showing_ silenced the pickers' own signals while they were reset.
    emit criteriaChanged();
}

}  // namespace kestrix::ui
