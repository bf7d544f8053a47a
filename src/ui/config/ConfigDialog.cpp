/*
 * Builds the configuration dialog's six tabs and binds each control to a field of ConfigValues
 * through small accessor functions collected while the tabs are built. The add helpers create a
 * control, name it and record it with its accessor in flags_, texts_, numbers_ or selectors_.
 * Radio choices that stand for enum values, the size units, the scan argument and the delimiter
 * are kept in their own members. showValues walks all of these to push a ConfigValues into the
 * controls, and values() walks them the other way to build a fresh one, so both depend on every
 * build step having run in the constructor. The .CSV check box, the folder buttons and the font
 * buttons act at once: the first round-trips the controls through values() and showValues, the
 * folder buttons fill a text field, and the font buttons write straight into the SessionState.
 */
#include "ui/config/ConfigDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/DialogRunner.h"
#include "ui/ProgramPicture.h"
#include "ui/QtText.h"
#include "ui/dialogs/FileChoosers.h"
#include "ui/widgets/DialogButtons.h"

namespace kestrix::ui {

namespace {

// The field of ConfigValues a control stands for.
#define FIELD(name)                 \
    [](ConfigValues & v) -> auto& { \
        return v.name;              \
    }

// Turns path bytes into text with Qt's file-name decoding for the locale. chooseFolder encodes the
// result back with toPathBytes to see whether it survived unchanged, and showValues uses it for
// every text field.
QString pathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Wraps a layout in a captioned frame, and the box takes ownership of the layout.
QGroupBox* group(const QString& caption, QLayout* layout) {
    auto* box = new QGroupBox(caption);
    box->setLayout(layout);
    return box;
}

// Stacks the widgets top to bottom and ends with a stretch, so the last item of the layout is that
// stretch. buildScanTab and buildAdvancedTab insert extra rows at count() - 1 so they land above
// it.
QVBoxLayout* column(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QVBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return layout;
}

// Gives a layout a plain host widget so it can go where a widget is expected, such as a tab page
// or a form row.
QWidget* page(QLayout* layout) {
    auto* widget = new QWidget;
    widget->setLayout(layout);
    return widget;
}

// Captions of the size-unit selectors. showValues and values() cast between a SizeUnit and the
// index in this list, so that cast relies on this order.
const QStringList SizeUnits = {QStringLiteral("Bytes"), QStringLiteral("KBytes"),
                               QStringLiteral("MBytes"), QStringLiteral("GBytes")};

}  // namespace

// Each build step adds its controls to the binding lists as it goes, so by the end of the
// constructor every bound control is registered. The controls show no values until the caller
// passes them to showValues.
ConfigDialog::ConfigDialog(SessionState& state, DialogRunner& dialogs, QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs) {
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Kestrix - Configuration"));
    setModal(true);

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->addTab(buildSelectTab(), QStringLiteral("Select"));
    tabs->addTab(buildScanTab(), QStringLiteral("Scan"));
    tabs->addTab(buildOutputTab(), QStringLiteral("Output"));
    tabs->addTab(buildInterfaceTab(), QStringLiteral("Interface"));
    tabs->addTab(buildAdvancedTab(), QStringLiteral("Advanced"));
    tabs->addTab(buildKeysTab(), QStringLiteral("F1..F12"));

    // The picture strip keeps its own width while the tabs take all the spare room (stretch 1),
    // and the button row sits under both.
    auto* body = new QHBoxLayout;
    body->addWidget(buildPictureStrip());
    body->addWidget(tabs, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buildButtonRow());
}

// The strip on the left: the program's lens on a band of the palette's highlight colour.
QWidget* ConfigDialog::buildPictureStrip() {
    // The 56-pixel icon drawn at x 8 leaves 8 pixels on either side of the 72-pixel strip (8 + 56
    // + 8).
    const QSize size(72, 420);
    QPixmap strip(size);
    QPainter painter(&strip);
    QLinearGradient band(0, 0, 0, size.height());
    // The gradient runs from a lighter shade at the top to a darker one at the bottom, both taken
    // from the palette's highlight colour, so the strip follows the current style.
    const QColor colour = palette().color(QPalette::Highlight);
    band.setColorAt(0, colour.lighter(140));
    band.setColorAt(1, colour.darker(160));
    painter.fillRect(strip.rect(), band);
    painter.drawPixmap(8, 12, programIcon().pixmap(56, 56));
    // Painting has to end before the pixmap is handed to the label.
    painter.end();
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(strip);
    picture->setAlignment(Qt::AlignTop);
    return picture;
}

// Every check box made here is bound: its checked state reads and writes the bool that field
// returns.
QCheckBox* ConfigDialog::addCheck(const QString& caption, const QString& name, Flag field) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    flags_.emplace_back(box, field);
    return box;
}

// Buttons join the group so that only one of them can be chosen. With a null field the button is
// left unbound, because what it stands for is an enum value that the caller records, as the
// combine and sort buttons do.
QAbstractButton* ConfigDialog::addRadio(QButtonGroup* group, const QString& caption,
                                        const QString& name, Flag field) {
    auto* button = new QRadioButton(caption);
    button->setObjectName(name);
    group->addButton(button);
    if (field != nullptr)
        flags_.emplace_back(button, field);
    return button;
}

// Each text field is bound to a std::string. showValues decodes the bytes with pathText, and
// values() encodes the text back with toPathBytes.
QLineEdit* ConfigDialog::addText(const QString& name, Text field) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    texts_.emplace_back(edit, field);
    return edit;
}

// The spin box holds 0 to MaxEntriesField, and QSpinBox clamps any value outside that range when
// showValues sets it.
QSpinBox* ConfigDialog::addEntries(const QString& name, Number field) {
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(0, MaxEntriesField);
    numbers_.emplace_back(spin, field);
    return spin;
}

// With a null field the combo box is not bound. The size units are built this way and are read and
// written separately, because their field is a SizeUnit, not an int.
QComboBox* ConfigDialog::addSelector(const QString& name, const QStringList& entries,
                                     Number field) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(entries);
    if (field != nullptr)
        selectors_.emplace_back(combo, field);
    return combo;
}

QWidget* ConfigDialog::buildSelectTab() {
    // The scan argument box is editable, but NoInsert keeps typed text out of its list, so the
    // list stays exactly the scan history that showValues loads.
    scanArgument_ = new QComboBox;
    scanArgument_->setObjectName(QStringLiteral("ComboBox1"));
    scanArgument_->setEditable(true);
    scanArgument_->setInsertPolicy(QComboBox::NoInsert);
    scanArgument_->setToolTip(QStringLiteral("Enter / select filename or mask"));
    // The group is recorded so that showValues can lift its exclusivity while it sets the buttons.
    auto* combine = new QButtonGroup(this);
    radioGroups_.push_back(combine);
    for (const auto& [caption, name, value] :
         {std::tuple{QStringLiteral("Or"), QStringLiteral("RadioOr"), Combine::Or},
          std::tuple{QStringLiteral("And"), QStringLiteral("RadioAnd"), Combine::And},
          std::tuple{QStringLiteral("Not"), QStringLiteral("RadioNot"), Combine::Not}})
        combineButtons_.emplace_back(addRadio(combine, caption, name, nullptr), value);

    auto* scan = new QGridLayout;
    scan->addWidget(new QLabel(QStringLiteral("Enter / select filename or mask")), 0, 0, 1, 3);
    scan->addWidget(scanArgument_, 1, 0, 1, 3);
    // The three combine buttons go side by side on row 2. The index relies on exactly those three
    // entries having just been added.
    for (int i = 0; i < 3; ++i)
        scan->addWidget(combineButtons_[static_cast<std::size_t>(i)].first, 2, i);
    // Counting from 3 puts the check boxes three to a row under the radios. At 3 a box goes to row
    // 3, column 0; at 5 to row 3, column 2; and the eighth box, at 10, to row 5, column 1.
    int at = 3;
    for (QWidget* box : std::initializer_list<QWidget*>{
             addCheck(QStringLiteral("Autocomplete"), QStringLiteral("ComboComp"),
                      FIELD(comboComp)),
             addCheck(QStringLiteral("Sort"), QStringLiteral("ComboSort"), FIELD(comboSort)),
             addCheck(QStringLiteral("Append"), QStringLiteral("AppendResults"),
                      FIELD(appendResults)),
             addCheck(QStringLiteral("scan sub-directories"), QStringLiteral("ScanSubDirectories"),
                      FIELD(scanSubDirectories)),
             addCheck(QStringLiteral("Ignore case"), QStringLiteral("IgnoreCase"),
                      FIELD(ignoreCase)),
             addCheck(QStringLiteral("Directories"), QStringLiteral("IncludeDirectories"),
                      FIELD(includeDirectories)),
             addCheck(QStringLiteral("Filenames"), QStringLiteral("IncludeFilenames"),
                      FIELD(includeFilenames)),
             addCheck(QStringLiteral("Regular Expression"), QStringLiteral("RegularExpression"),
                      FIELD(regularExpression))}) {
        scan->addWidget(box, at / 3 + 2, at % 3);
        ++at;
    }

    QVBoxLayout* attributes = column(
        {addCheck(QStringLiteral("Any file"), QStringLiteral("AttrAny"), FIELD(attrAny)),
         addCheck(QStringLiteral("Normal "), QStringLiteral("AttrNormal"), FIELD(attrNormal)),
         addCheck(QStringLiteral("System"), QStringLiteral("AttrSystem"), FIELD(attrSystem)),
         addCheck(QStringLiteral("Hidden"), QStringLiteral("AttrHidden"), FIELD(attrHidden)),
         addCheck(QStringLiteral("Read only"), QStringLiteral("AttrReadOnly"), FIELD(attrReadOnly)),
         addCheck(QStringLiteral("Archive"), QStringLiteral("AttrArchive"), FIELD(attrArchive))});
    QVBoxLayout* file = column(
        {addCheck(QStringLiteral("File path"), QStringLiteral("MatchPath"), FIELD(matchPath)),
         addCheck(QStringLiteral("File name"), QStringLiteral("MatchName"), FIELD(matchName)),
         addCheck(QStringLiteral("File extension"), QStringLiteral("MatchExtension"),
                  FIELD(matchExtension))});
    // Both unit selectors get the same four captions. They are kept in members because values()
    // casts their index to SizeUnit.
    sizeMinUnit_ = addSelector(QStringLiteral("SizeMinUnit"), SizeUnits, nullptr);
    sizeMaxUnit_ = addSelector(QStringLiteral("SizeMaxUnit"), SizeUnits, nullptr);
    auto* size = new QFormLayout;
    size->addRow(QStringLiteral("min.size"), sizeMinUnit_);
    size->addRow(QStringLiteral("max. size"), sizeMaxUnit_);

    auto* lower = new QHBoxLayout;
    lower->addWidget(group(QStringLiteral(" attributes "), attributes));
    lower->addWidget(group(QStringLiteral(" file "), file));
    lower->addWidget(group(QStringLiteral(" size "), size));
    auto* layout = new QVBoxLayout;
    layout->addWidget(group(QStringLiteral(" scan "), scan));
    layout->addLayout(lower);
    layout->addStretch();
    return page(layout);
}

QWidget* ConfigDialog::buildScanTab() {
    // AutoScan is kept in a member so that showValues can shut it in scan-to-file mode.
    autoScan_ = addCheck(QStringLiteral("AutoScan"), QStringLiteral("AutoScan"), FIELD(autoScan));
    auto* layout =
        column({autoScan_,
                addCheck(QStringLiteral("Reset scan string with Dir *.*"),
                         QStringLiteral("ResetScanString"), FIELD(resetScanString)),
                addCheck(QStringLiteral("Include Volume name"),
                         QStringLiteral("RetrieveVolumename"), FIELD(retrieveVolumename)),
                addCheck(QStringLiteral("Include List when scanning Tree "),
                         QStringLiteral("ScanIncList"), FIELD(scanIncList))});
    auto* custom = new QFormLayout;
    // Each FIELD lambda has its own type. Storing them as Text pointers lets one loop bind the
    // five custom fields, named CustOpt1 to CustOpt5 from i + 1.
    const std::array<Text, 5> fields = {FIELD(custOpt[0]), FIELD(custOpt[1]), FIELD(custOpt[2]),
                                        FIELD(custOpt[3]), FIELD(custOpt[4])};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString n = QString::number(i + 1);
        custom->addRow(QStringLiteral("Custom scan string %1:").arg(n),
                       addText(QStringLiteral("CustOpt") + n, fields[i]));
    }
    // Inserting at count() - 1 puts the custom rows above the stretch that column added last.
    layout->insertLayout(layout->count() - 1, custom);
    return page(layout);
}

QWidget* ConfigDialog::buildOutputTab() {
    auto* sort = new QButtonGroup(this);
    radioGroups_.push_back(sort);
    auto* itemList = new QVBoxLayout;
    for (const auto& [caption, name, value] :
         {std::tuple{QStringLiteral("Sort Filename"), QStringLiteral("SortFilename"),
                     Layout::SortName},
          std::tuple{QStringLiteral("Sort Pathname"), QStringLiteral("SortPathname"),
                     Layout::SortPath},
          std::tuple{QStringLiteral("Sort FileSize"), QStringLiteral("SortFileSize"),
                     Layout::SortSize},
          std::tuple{QStringLiteral("Sort FileDate"), QStringLiteral("SortFileDate"),
                     Layout::SortDate},
          std::tuple{QStringLiteral("NOT sorted"), QStringLiteral("NotSorted"),
                     Layout::Unsorted}}) {
        // The sort buttons carry a Layout value instead of a bool, and values() takes the value of
        // the checked one, or none.
        QAbstractButton* button = addRadio(sort, caption, name, nullptr);
        sortButtons_.emplace_back(button, value);
        itemList->addWidget(button);
    }
    itemList->addStretch();

    // clicked is sent for a user's click and not for setChecked, so showValues setting this box
    // does not call csvClicked again.
    csv_ = addCheck(QStringLiteral(".CSV settings"), QStringLiteral("SaveCSV"), FIELD(saveCSV));
    connect(csv_, &QCheckBox::clicked, this, &ConfigDialog::csvClicked);
    QCheckBox* scanString = addCheck(QStringLiteral("Include Scan string"),
                                     QStringLiteral("ListScan"), FIELD(listScan));
    QCheckBox* headers =
        addCheck(QStringLiteral("Include Header"), QStringLiteral("Headers"), FIELD(headers));
    QCheckBox* statistics = addCheck(QStringLiteral("Include Statistics"),
                                     QStringLiteral("Statistics"), FIELD(statistics));
    // showValues shuts these three boxes while .CSV settings is on.
    csvGoverned_ = {headers, statistics, scanString};
    auto* checks = new QGridLayout;
    // The boxes go two per row, so the twelve fill rows 0 to 5. The three made above land at
    // positions 5 to 7, right after Include FileDate.
    int at = 0;
    for (QWidget* box : std::initializer_list<QWidget*>{
             addCheck(QStringLiteral("Include Attribute"), QStringLiteral("ListAttr"),
                      FIELD(listAttr)),
             addCheck(QStringLiteral("Include Volume"), QStringLiteral("ListVolume"),
                      FIELD(listVolume)),
             addCheck(QStringLiteral("Include Pathname"), QStringLiteral("ListPath"),
                      FIELD(listPath)),
             addCheck(QStringLiteral("Include FileSize"), QStringLiteral("ListSize"),
                      FIELD(listSize)),
             addCheck(QStringLiteral("Include FileDate"), QStringLiteral("ListDate"),
                      FIELD(listDate)),
             scanString, headers, statistics, csv_,
             addCheck(QStringLiteral("Quoted strings"), QStringLiteral("Quotes"), FIELD(quotes)),
             addCheck(QStringLiteral("Title columns"), QStringLiteral("Titles"), FIELD(titles)),
             addCheck(QStringLiteral("Glue Path\\Filename"), QStringLiteral("GluePath"),
                      FIELD(gluePath))}) {
        checks->addWidget(box, at / 2, at % 2);
        ++at;
    }
    // The box is editable so the user may type any delimiter, and NoInsert keeps the typed text
    // out of the list.
    delimiter_ = new QComboBox;
    delimiter_->setObjectName(QStringLiteral("OutputDelimiter"));
    delimiter_->setEditable(true);
    delimiter_->setInsertPolicy(QComboBox::NoInsert);
    // values() casts an entry's index straight to Delimiter and showValues casts back, so these
    // four must stay in this order.
    for (const Delimiter d :
         {Delimiter::Tab, Delimiter::Comma, Delimiter::Semicolon, Delimiter::Version03})
        delimiter_->addItem(toQString(delimiterCaption(d)));
    // Unlike the sort buttons, each of these radios is bound to its own bool, and each bool is
    // written from its own button's state.
    auto* outFile = new QButtonGroup(this);
    radioGroups_.push_back(outFile);
    auto* existing = new QHBoxLayout;
    existing->addWidget(addRadio(outFile, QStringLiteral("Prompt"), QStringLiteral("OutFilePrompt"),
                                 FIELD(outFilePrompt)));
    existing->addWidget(addRadio(outFile, QStringLiteral("Append"), QStringLiteral("OutFileAppend"),
                                 FIELD(outFileAppend)));
    existing->addWidget(addRadio(outFile, QStringLiteral("Replace"),
                                 QStringLiteral("OutFileReplace"), FIELD(outFileReplace)));
    auto* fileLayout = new QVBoxLayout;
    fileLayout->addLayout(checks);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Output Delimiter"), delimiter_);
    fields->addRow(QStringLiteral("Output file: "),
                   addText(QStringLiteral("SaveName"), FIELD(saveName)));
    fileLayout->addLayout(fields);
    fileLayout->addLayout(existing);

    auto* print = new QButtonGroup(this);
    radioGroups_.push_back(print);
    auto* printer = new QPushButton(QStringLiteral("Font"));
    printer->setObjectName(QStringLiteral("PrinterFont"));
    // The printer font goes into the session as soon as the font dialog is accepted; it is not
    // part of ConfigValues.
    connect(printer, &QPushButton::clicked, this,
            [this] { chooseFont(state_.printerFont, false); });
    auto* printLayout = new QHBoxLayout;
    printLayout->addWidget(addRadio(print, QStringLiteral("Report"), QStringLiteral("PrintReport"),
                                    FIELD(printReport)));
    printLayout->addWidget(
        addRadio(print, QStringLiteral("List"), QStringLiteral("PrintList"), FIELD(printList)));
    printLayout->addWidget(new QLabel(QStringLiteral("Output header: ")));
    printLayout->addWidget(addText(QStringLiteral("Header2"), FIELD(header2)), 1);
    printLayout->addWidget(printer);

    auto* top = new QHBoxLayout;
    top->addWidget(group(QStringLiteral(" Item List "), itemList));
    top->addWidget(group(QStringLiteral(" File "), fileLayout), 1);
    auto* layout = new QVBoxLayout;
    layout->addLayout(top);
    layout->addWidget(group(QStringLiteral(" Print "), printLayout));
    layout->addStretch();
    return page(layout);
}

QWidget* ConfigDialog::buildInterfaceTab() {
    auto* checks = new QGridLayout;
    int at = 0;
    // The controls go two per row, so the 21 of them fill rows 0 to 10. The rename mode selector,
    // at position 13, lands on row 6, column 1, and its index 0 or 1 is stored in renameMode.
    for (QWidget* box : std::initializer_list<QWidget*>{
             addCheck(QStringLiteral("Confirm Delete directory"),
                      QStringLiteral("ConfirmDeleteDirectory"), FIELD(confirm.deleteDirectory)),
             addCheck(QStringLiteral("Confirm Rename directory"),
                      QStringLiteral("ConfirmRenameDirectory"), FIELD(confirm.renameDirectory)),
             addCheck(QStringLiteral("Confirm Purge file"), QStringLiteral("ConfirmPurgeFile"),
                      FIELD(confirm.purgeFile)),
             addCheck(QStringLiteral("Confirm Delete file"), QStringLiteral("ConfirmDeleteFile"),
                      FIELD(confirm.deleteFile)),
             addCheck(QStringLiteral("Confirm Attrib file"), QStringLiteral("ConfirmAttribFile"),
                      FIELD(confirm.attribFiles)),
             addCheck(QStringLiteral("Confirm Empty"), QStringLiteral("ConfirmEmpty"),
                      FIELD(confirm.emptyFiles)),
             addCheck(QStringLiteral("Confirm Rename file(s)"),
                      QStringLiteral("ConfirmRenameFiles"), FIELD(confirm.renameFiles)),
             addCheck(QStringLiteral("Preview Rename file(s) "), QStringLiteral("PreviewRename"),
                      FIELD(confirm.previewRename)),
             addCheck(QStringLiteral("Show Progess"), QStringLiteral("ShowProgress"),
                      FIELD(showProgress)),
             addCheck(QStringLiteral("Show Hints"), QStringLiteral("ShowHints"), FIELD(showHints)),
             addCheck(QStringLiteral("Display Rename pane"), QStringLiteral("ShowRename"),
                      FIELD(showRename)),
             addCheck(QStringLiteral("Display Preview pane "), QStringLiteral("ShowPreview"),
                      FIELD(showPreview)),
             addCheck(QStringLiteral("Skip audio intro "), QStringLiteral("SkipIntro"),
                      FIELD(skipIntro)),
             addSelector(QStringLiteral("RenameMode"),
                         {QStringLiteral("Template"), QStringLiteral("Rename")}, FIELD(renameMode)),
             addCheck(QStringLiteral("Save Most Recently Used Directory"),
                      QStringLiteral("SaveDir"), FIELD(saveDir)),
             addCheck(QStringLiteral("Save Window Position and Size"), QStringLiteral("SaveWin"),
                      FIELD(saveWin)),
             addCheck(QStringLiteral("Save Include list"), QStringLiteral("SaveIncList"),
                      FIELD(saveIncList)),
             addCheck(QStringLiteral("Save Exclude list"), QStringLiteral("SaveExcList"),
                      FIELD(saveExcList)),
             addCheck(QStringLiteral("Save File list"), QStringLiteral("SaveFileList"),
                      FIELD(saveFileList)),
             addCheck(QStringLiteral("Save Logfile"), QStringLiteral("LogSave"), FIELD(logSave)),
             addCheck(QStringLiteral("Remember Rename parameters "),
                      QStringLiteral("RememberRename"), FIELD(rememberRename))}) {
        checks->addWidget(box, at / 2, at % 2);
        ++at;
    }

    auto* history = new QGridLayout;
    // One history line: a save check box, an entries spin box and a Clear button wired to the
    // given signal.
    struct HistoryRow {
        QString caption, name;
        Flag saved;
        QString entriesName;
        Number entries;
        QString clearName;
        // A pointer to one of the Clear signals, so that connect can emit it directly on a click.
        void (ConfigDialog::*clicked)();
    };
    const HistoryRow rows[] = {
        {QStringLiteral("Save bookmarks"), QStringLiteral("SaveFav"), FIELD(saveFav),
         QStringLiteral("FavouritesSize"), FIELD(favouritesSize), QStringLiteral("ClearBookmarks"),
         &ConfigDialog::clearBookmarksClicked},
        {QStringLiteral("Save address list"), QStringLiteral("SaveAddr"), FIELD(saveAddr),
         QStringLiteral("AddressSize"), FIELD(addressSize), QStringLiteral("ClearAddresses"),
         &ConfigDialog::clearAddressesClicked},
        {QStringLiteral("Save scan history"), QStringLiteral("SaveHist"), FIELD(saveHist),
         QStringLiteral("HistorySize"), FIELD(historySize), QStringLiteral("ClearHistory"),
         &ConfigDialog::clearHistoryClicked},
    };
    int line = 0;
    // Each row fills columns 0 to 3 of its own grid line, in the order check box, label, spin box,
    // Clear.
    for (const HistoryRow& row : rows) {
        auto* clear = new QPushButton(QStringLiteral("Clear"));
        clear->setObjectName(row.clearName);
        connect(clear, &QPushButton::clicked, this, row.clicked);
        history->addWidget(addCheck(row.caption, row.name, row.saved), line, 0);
        history->addWidget(new QLabel(QStringLiteral("Entries")), line, 1);
        history->addWidget(addEntries(row.entriesName, row.entries), line, 2);
        history->addWidget(clear, line, 3);
        ++line;
    }
    auto* layout = new QVBoxLayout;
    layout->addLayout(checks);
    layout->addWidget(group(QStringLiteral(" History "), history));
    layout->addStretch();
    return page(layout);
}

// Builds the field's text edit with a browse button beside it. start names the SessionState member
// that is read when the button is clicked, so the picker opens at the session's current value, not
// at the one it held when the row was built.
QWidget* ConfigDialog::folderRow(const QString& name, Text field,
                                 std::string SessionState::*start) {
    QLineEdit* edit = addText(name, field);
    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(name + QStringLiteral("Button"));
    connect(browse, &QPushButton::clicked, this,
            [this, edit, start] { chooseFolder(edit, state_.*start); });
    auto* row = new QHBoxLayout;
    // Zero margins keep the edit aligned with the other rows of the form.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    row->addWidget(browse);
    return page(row);
}

QWidget* ConfigDialog::buildAdvancedTab() {
    auto* checks = column(
        {addCheck(QStringLiteral("Show system files"), QStringLiteral("ShowSystem"),
                  FIELD(showSystem)),
         addCheck(QStringLiteral("Show hidden files"), QStringLiteral("ShowHidden"),
                  FIELD(showHidden)),
         addCheck(QStringLiteral("Suppress PopUp message(s)"), QStringLiteral("SuppressPopUpMsg"),
                  FIELD(suppressPopUpMsg)),
         addCheck(QStringLiteral("Minimize to system tray"), QStringLiteral("SysTray"),
                  FIELD(sysTray)),
         addCheck(QStringLiteral("Write UTF-8 Unicode files"), QStringLiteral("UTF8"), FIELD(utf8)),
         addCheck(QStringLiteral("Calculate directory size"), QStringLiteral("CalcDirSize"),
                  FIELD(calcDirSize))});
    auto* userFont = new QPushButton(QStringLiteral("User Font"));
    userFont->setObjectName(QStringLiteral("UserFont"));
    // screen is true here, so the chosen size is clamped for the lists.
    connect(userFont, &QPushButton::clicked, this, [this] { chooseFont(state_.userFont, true); });
    auto* fields = new QFormLayout;
    // Item Limit and Stop Intvl. are bound as text fields, so whatever is typed goes into the
    // strings unchanged.
    fields->addRow(QStringLiteral("Item Limit"),
                   addText(QStringLiteral("ItemLimit"), FIELD(itemLimit)));
    fields->addRow(QStringLiteral("Stop Intvl."),
                   addText(QStringLiteral("StopIntvl"), FIELD(stopIntvl)));
    fields->addRow(QString(), userFont);
    fields->addRow(
        QStringLiteral("Startup folder:"),
        folderRow(QStringLiteral("StartupDir"), FIELD(startupDir), &SessionState::startupDir));
    fields->addRow(
        QStringLiteral("Target folder: "),
        folderRow(QStringLiteral("TargetDir"), FIELD(targetDir), &SessionState::targetDir));
    fields->addRow(
        QStringLiteral("Directory for Open with..."),
        folderRow(QStringLiteral("OpenWithDir"), FIELD(openWithDir), &SessionState::openWithDir));
    // As in the scan tab, the form goes above the stretch that column added last.
    checks->insertLayout(checks->count() - 1, fields);
    return page(checks);
}

// The function keys, shown and not changed here.
QWidget* ConfigDialog::buildKeysTab() {
    // Each key's combo box holds only its command, and none of them is added to a binding list, so
    // values() never reads them.
    const QStringList commands = {"Help",  "Refresh", "Dir *.*",       "Scan",
                                  "Copy",  "Move",    "Rename",        "Delete",
                                  "Purge", "n/a",     "Configuration", "Information"};
    auto* keys = new QFormLayout;
    // The captions F1 to F12 come from i + 1, with commands[i] as the only entry.
    for (int i = 0; i < commands.size(); ++i) {
        auto* shown = new QComboBox;
        shown->setObjectName(QStringLiteral("FKey%1").arg(i + 1));
        shown->addItem(commands[i]);
        keys->addRow(QStringLiteral("F%1").arg(i + 1), shown);
    }
    return page(keys);
}

QWidget* ConfigDialog::buildButtonRow() {
    auto* reset = new QPushButton(QStringLiteral("Reset"));
    reset->setObjectName(QStringLiteral("ResetButton"));
    reset->setToolTip(QStringLiteral("Reset to defaults"));
    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("SaveButton"));
    save->setToolTip(QStringLiteral("Apply and Save configuration to .ini file"));
    const DialogButtons buttons = okCancelHelpButtons(this);
    buttons.ok->setToolTip(
        QStringLiteral("Apply configuration changes (changes are NOT saved to .ini file)"));
    buttons.cancel->setToolTip(QStringLiteral("Cancel configuration changes"));
    // Cancel rejects the dialog directly, while Reset, Save and OK are wired here to signals, for
    // the command that shows the dialog to answer.
    connect(reset, &QPushButton::clicked, this, &ConfigDialog::resetClicked);
    connect(save, &QPushButton::clicked, this, &ConfigDialog::saveClicked);
    connect(buttons.ok, &QPushButton::clicked, this, &ConfigDialog::okClicked);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Help always sends the fixed HelpTopic.
    connect(buttons.help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic); });
    auto* row = new QHBoxLayout;
    row->addWidget(reset);
    row->addWidget(save);
    row->addStretch();
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    row->addWidget(buttons.help);
    return page(row);
}

void ConfigDialog::showValues(const ConfigValues& shown) {
    // A copy is needed because the field accessors take a non-const ConfigValues.
    ConfigValues v = shown;
    // Radio groups are opened up so that every button can be cleared, then closed again.
    for (QButtonGroup* radios : radioGroups_)
        radios->setExclusive(false);
    // For example, an empty sortOutput has to clear all five sort buttons, which an exclusive
    // group would not allow.
    for (const auto& [box, field] : flags_)
        box->setChecked(field(v));
    for (const auto& [button, value] : combineButtons_)
        button->setChecked(v.combine == value);
    for (const auto& [button, value] : sortButtons_) {
        button->setChecked(v.sortOutput == value);
        // While the session scans to file, the sort buttons are shut but still set.
        button->setEnabled(!state_.scanToFile);
    }
    for (QButtonGroup* radios : radioGroups_)
        radios->setExclusive(true);
    autoScan_->setEnabled(!state_.scanToFile);
    // While saveCSV is on, the scan string, header and statistics boxes are shut.
    for (QCheckBox* box : csvGoverned_)
        box->setEnabled(!v.saveCSV);
    for (const auto& [edit, field] : texts_)
        edit->setText(pathText(field(v)));
    // QSpinBox clamps a value outside 0 to MaxEntriesField.
    for (const auto& [spin, field] : numbers_)
        spin->setValue(field(v));
    for (const auto& [combo, field] : selectors_)
        combo->setCurrentIndex(field(v));
    // The enum's numeric value is the index into SizeUnits.
    sizeMinUnit_->setCurrentIndex(static_cast<int>(v.sizeMinUnit));
    sizeMaxUnit_->setCurrentIndex(static_cast<int>(v.sizeMaxUnit));
    // The list is rebuilt from the history. Index -1 then drops any selection, so setEditText can
    // show the argument even when it is not a history entry.
    scanArgument_->clear();
    for (const std::string& entry : v.scanHistory)
        scanArgument_->addItem(toQString(entry));
    scanArgument_->setCurrentIndex(-1);
    scanArgument_->setEditText(toQString(v.scanArgument));
    // When delimiter is empty, no entry is selected, and the edit text then shows delimiterText as
    // it was typed.
    delimiter_->setCurrentIndex(v.delimiter ? static_cast<int>(*v.delimiter) : -1);
    delimiter_->setEditText(toQString(v.delimiterText));
}

ConfigValues ConfigDialog::values() const {
    // Starts from a default ConfigValues, so any field that no control is bound to comes back at
    // its default, not at the value showValues was given.
    ConfigValues v;
    for (const auto& [box, field] : flags_)
        field(v) = box->isChecked();
    // If no combine button is on, combine keeps its default.
    for (const auto& [button, value] : combineButtons_) {
        if (button->isChecked())
            v.combine = value;
    }
    // When no sort button is checked, sortOutput stays empty.
    v.sortOutput.reset();
    for (const auto& [button, value] : sortButtons_) {
        if (button->isChecked())
            v.sortOutput = value;
    }
    for (const auto& [edit, field] : texts_)
        field(v) = toPathBytes(edit->text());
    for (const auto& [spin, field] : numbers_)
        field(v) = spin->value();
    // An index of -1, meaning nothing is selected, is read as 0; the same holds for the two units
    // below.
    for (const auto& [combo, field] : selectors_)
        field(v) = std::max(0, combo->currentIndex());
    v.sizeMinUnit = static_cast<SizeUnit>(std::max(0, sizeMinUnit_->currentIndex()));
    v.sizeMaxUnit = static_cast<SizeUnit>(std::max(0, sizeMaxUnit_->currentIndex()));
    // Every entry of the scan argument list goes back as history, in list order, and the text in
    // the edit is the argument.
    for (int i = 0; i < scanArgument_->count(); ++i)
        v.scanHistory.push_back(toUtf8String(scanArgument_->itemText(i)));
    v.scanArgument = toUtf8String(scanArgument_->currentText());
    // A text typed by hand that is one of the entries' captions counts as that entry.
    v.delimiterText = toUtf8String(delimiter_->currentText());
    // For example, typing the exact caption of the second entry gives static_cast<Delimiter>(1).
    // Any other text resets delimiter and leaves only delimiterText.
    const int entry = delimiter_->findText(delimiter_->currentText(), Qt::MatchExactly);
    if (entry >= 0)
        v.delimiter = static_cast<Delimiter>(entry);
    else
        v.delimiter.reset();
    return v;
}

void ConfigDialog::csvClicked(bool checked) {
    // Reads every control, lets applyCsvSettings change the values for the box's new state, then
    // shows them again. Showing them also shuts or opens the three governed boxes.
    ConfigValues v = values();
    applyCsvSettings(v, checked);
    showValues(v);
}

// The chosen folder with its separator goes into the field; a name the field cannot hold
// unchanged (bytes that are not text in the locale) is refused.
void ConfigDialog::chooseFolder(QLineEdit* field, const std::string& start) {
    // The ui:: qualification reaches the free picker function rather than this member. An empty
    // result means the picker was cancelled, and the field is left unchanged.
    const std::optional<std::string> chosen = ui::chooseFolder(dialogs_, this, start);
    if (!chosen)
        return;
    const std::string folder = withTrailingSeparator(*chosen);
    const QString shown = pathText(folder);
    // If the folder's bytes do not decode as text in the locale, decoding and encoding them again
    // gives different bytes. The signal is then sent and the field keeps its old text.
    if (toPathBytes(shown) != folder) {
        emit pathNotAccessible(folder);
        return;
    }
    field->setText(shown);
}

void ConfigDialog::chooseFont(FontSpec& font, bool screen) {
    // An empty name, or a size of 0 or less, leaves that part of the starting font at Qt's
    // default.
    QFont current;
    if (!font.name.empty())
        current.setFamily(toQString(font.name));
    if (font.pointSize > 0)
        current.setPointSize(font.pointSize);
    current.setBold(font.bold);
    current.setItalic(font.italic);
    QFontDialog picker(current, this);
    picker.setObjectName(screen ? QStringLiteral("UserFontDialog")
                                : QStringLiteral("PrinterFontDialog"));
    // The picker runs through the runner, and on anything but Accepted the font is left as it was.
    if (dialogs_.exec(picker) != QDialog::Accepted)
        return;
    const QFont chosen = picker.selectedFont();
    font.name = toUtf8String(chosen.family());
    // pointSize() is -1 for a font sized in pixels, and the old size is kept in that case. A
    // screen font of 24 points is then clamped to 18 and one of 4 points to 6, while a printer
    // font keeps its size.
    font.pointSize = chosen.pointSize() > 0 ? chosen.pointSize() : font.pointSize;
    // The screen font stays readable in the lists: 6 to 18 points.
    if (screen && font.pointSize > 0)
        font.pointSize = std::clamp(font.pointSize, 6, 18);
    font.bold = chosen.bold();
    font.italic = chosen.italic();
}

}  // namespace kestrix::ui
