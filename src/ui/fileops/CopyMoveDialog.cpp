/*
 * Builds and runs the Copy / Move dialog, which gathers a target folder and the copy, replace,
 * skip and rename options into CopyMoveChoices without doing any file work itself. The dialog owns
 * a DirectoryTree over a private copy of the session state, shown through a TreePane, so picking
 * folders here moves only that copy. prepare runs before each showing: it rebuilds the tree,
 * resets the fields and refills the address and bookmark lists. OK validates the names and
 * accepts, after which choices() reads the controls and turns the address back into exact path
 * bytes through the remembered lists.
 */
#include "ui/fileops/CopyMoveDialog.h"
#include "ui/widgets/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/Text.h"
#include "ui/QtText.h"
#include "ui/nav/TreePane.h"
#include "ui/widgets/NumberField.h"

namespace kestrix::ui {

namespace {

// The help topic number sent with helpRequested when Help is pressed.
constexpr int HelpTopic = 2080;
// "Old:" may also hold this, which stands for the whole base name.
constexpr const char* WholeName = "*.*";

QCheckBox* newCheckBox(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* newEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QRadioButton* newRadio(const QString& caption, const QString& hint, const char* name,
                       QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    return button;
}

// Start stays text, trimmed of surrounding spaces, instead of being parsed like Step and Zero
// fill.
std::string digitsOf(const QLineEdit& field) {
    return toUtf8String(field.text().trimmed());
}

}  // namespace

CopyMoveDialog::CopyMoveDialog(const TreeContext& tree, QWidget* parent)
    : QDialog(parent),
      log_(tree.log),
      treeState_(tree.state),
      tree_(TreeContext{treeState_, tree.log, tree.fs, tree.ui, tree.clock}) {
    setObjectName(QStringLiteral("TForm8"));
    setWindowTitle(QStringLiteral("Copy"));
    resize(582, 484);

    address_ = new QComboBox(this);
    address_->setObjectName(QStringLiteral("ComboBox3"));
    address_->setEditable(true);
    // The insert policy applies to entries the user types; prepare fills the list itself in sorted
    // order.
    address_->setInsertPolicy(QComboBox::InsertAlphabetically);
    address_->setEditText(
        QString::fromLatin1(ThisPC.data(), static_cast<qsizetype>(ThisPC.size())));
    connect(address_, &QComboBox::activated, this, &CopyMoveDialog::addressChosen);
    bookmarks_ = new QComboBox(this);
    bookmarks_->setObjectName(QStringLiteral("ComboBox1"));
    bookmarks_->setPlaceholderText(QStringLiteral("[-- Select from Bookmarks --]"));
    connect(bookmarks_, &QComboBox::activated, this, &CopyMoveDialog::bookmarkChosen);

    tree_.setLogPrefix("[c/m] ");
    pane_ = new TreePane(tree_, this);
    pane_->hideSwitches();
    tree_.setObserver(pane_);
    // Clicks, expands and collapses that arrive while the tree is still reading are dropped, not
    // queued.
    connect(pane_, &TreePane::nodeClicked, this, [this](TreeNode* node) {
        if (!tree_.busy())
            tree_.select(*node);
    });
    connect(pane_, &TreePane::nodeOpened, this, [this](TreeNode* node) {
        if (!tree_.busy())
            tree_.expand(*node);
    });
    connect(pane_, &TreePane::nodeClosed, this, [this](TreeNode* node) {
        if (!tree_.busy())
            tree_.collapse(*node);
    });
    // A node chosen in the tree sets the address ("This PC" leaves it as it is).
    connect(pane_, &TreePane::addressChanged, this, [this](const std::string& dir) {
        if (dir == ThisPC)
            return;
        showAddress(dir);
        logAll("[c/m] Changed_directory=" + shownPath_);
    });

    fullPath_ = newCheckBox(QStringLiteral("Copy / Move full path"), "CheckBox2", this);
    replace_ = newCheckBox(QStringLiteral("Replace existing files "), "CheckBox3", this);
    skip_ = newCheckBox(QStringLiteral("Skip existing files"), "CheckBox4", this);
    gotoTarget_ =
        newCheckBox(QStringLiteral("Goto target directory after copy/move"), "CheckBox6", this);
    // Replacing and skipping an existing target exclude each other.
    connect(replace_, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            skip_->setChecked(false);
    });
    connect(skip_, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            replace_->setChecked(false);
    });
    renameDuring_ = newCheckBox(QStringLiteral("Rename during Copy"), "CheckBox1", this);
    renameDuring_->setToolTip(QStringLiteral("Rename during copy/move "));
    // toggled fires on every change of state, whether from the user or from code, so the group's
    // enabling stays in step.
    connect(renameDuring_, &QCheckBox::toggled, this, &CopyMoveDialog::enableRenameGroup);

    invalid_ = new QLabel(QStringLiteral("Invalid characters found, re-enter"), this);
    invalid_->setObjectName(QStringLiteral("Panel5"));
    invalid_->setAlignment(Qt::AlignCenter);
    invalid_->setAutoFillBackground(true);
    invalid_->setStyleSheet(
        QStringLiteral("QLabel { background: red; color: white; font-weight: bold; }"));
    // The red panel starts hidden and appears only when okClicked rejects a name.
    invalid_->hide();

    const auto [ok, cancel, help] = okCancelHelpButtons(this);
    connect(ok, &QPushButton::clicked, this, &CopyMoveDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(invalid_, 1);
    for (QPushButton* button : {ok, cancel, help})
        buttons->addWidget(button);

    auto* options = new QVBoxLayout;
    for (QCheckBox* box : {fullPath_, replace_, skip_, gotoTarget_, renameDuring_})
        options->addWidget(box);
    options->addWidget(buildRenameGroup());
    options->addStretch(1);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Address:"), this), 0, 0);
    top->addWidget(address_, 0, 1);
    top->addWidget(bookmarks_, 1, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(pane_, 1);
    middle->addLayout(options);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    // The rename group starts disabled, matching the unchecked Rename during box.
    enableRenameGroup(false);
}

CopyMoveDialog::~CopyMoveDialog() {
    // Detaches the pane before the tree member is destroyed; the pane itself is a child widget
    // that the QDialog base deletes afterwards.
    tree_.setObserver(nullptr);
}

QWidget* CopyMoveDialog::buildRenameGroup() {
    renameGroup_ = new QWidget(this);
    oldText_ = newEdit("Edit1", renameGroup_);
    newText_ = newEdit("Edit2", renameGroup_);
    prefix_ = newEdit("Edit4", renameGroup_);
    suffix_ = newEdit("Edit5", renameGroup_);
    noNumber_ = newRadio(QStringLiteral("Skip"), QStringLiteral("Do not add number"),
                         "RadioButton1", renameGroup_);
    numberBefore_ =
        newRadio(QStringLiteral("Prefix"), QStringLiteral("Insert number before filename"),
                 "RadioButton2", renameGroup_);
    numberAfter_ =
        newRadio(QStringLiteral("Suffix"), QStringLiteral("Append number after filename"),
                 "RadioButton3", renameGroup_);
    // Defaults are no number, Start 1, Step 1 and Zero fill 3; prepare resets only the number's
    // place, so the other three keep whatever the user last entered.
    noNumber_->setChecked(true);
    start_ = newNumberField(QStringLiteral("MaskEdit1"), 6, renameGroup_);
    start_->setText(QStringLiteral("1"));
    step_ = newNumberField(QStringLiteral("MaskEdit2"), 6, renameGroup_);
    step_->setText(QStringLiteral("1"));
    zeroFill_ = newNumberField(QStringLiteral("MaskEdit3"), 2, renameGroup_);
    zeroFill_->setText(QStringLiteral("3"));
    useSeparator_ = newCheckBox(QStringLiteral("Separator "), "CheckBox5", renameGroup_);
    useSeparator_->setToolTip(QStringLiteral("Add separator text between numbers and filename"));
    separator_ = newEdit("Edit3", renameGroup_);

    auto* grid = new QGridLayout(renameGroup_);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // Each call puts a label and its field on the next grid row, so the order below is the order
    // on screen: Old, New, Prefix and Suffix, the number radios spanning both columns on row 4,
    // then Start, Step and Zero fill, with the separator on row 8.
    const auto addRow = [&](const QString& label, QWidget* field) {
        grid->addWidget(new QLabel(label, renameGroup_), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    addRow(QStringLiteral("Old:"), oldText_);
    addRow(QStringLiteral("New:"), newText_);
    addRow(QStringLiteral("Prefix:"), prefix_);
    addRow(QStringLiteral("Suffix:"), suffix_);
    auto* positions = new QHBoxLayout;
    for (QRadioButton* button : {noNumber_, numberBefore_, numberAfter_})
        positions->addWidget(button);
    grid->addLayout(positions, row++, 0, 1, 2);
    addRow(QStringLiteral("Start:"), start_);
    addRow(QStringLiteral("Step:"), step_);
    addRow(QStringLiteral("Zero fill:"), zeroFill_);
    grid->addWidget(useSeparator_, row, 0);
    grid->addWidget(separator_, row, 1);
    return renameGroup_;
}

// The rename controls and their labels follow "Rename during".
void CopyMoveDialog::enableRenameGroup(bool on) {
    renameGroup_->setEnabled(on);
}

void CopyMoveDialog::prepare(CopyMoveAction action, const std::string& selectedDir,
                             const std::vector<std::string>& addresses,
                             const std::vector<std::string>& bookmarks, TreeSwitches switches) {
    const QString word = QString::fromStdString(actionWord(action));
    setWindowTitle(word);
    // FormShow: the tree anew, with the window tree's switches; Prefix, Suffix and the number's
    // place start afresh.
    treeState_.cancelStopEsc = false;
    // The switches are copied before getDrives so that the fresh read honours them; the cancel
    // request that hideEvent left set was cleared just above.
    tree_.switches() = switches;
    logAll("[c/m] TreeView_Expand");
    tree_.getDrives();
    logAll("[c/m] TreeView_initialized");
    prefix_->clear();
    suffix_->clear();
    noNumber_->setChecked(true);
    // FormActivate: Old and New are cleared by the command; Start, Step, Zero fill and the
    // separator keep their values; no check box is remembered.
    oldText_->clear();
    newText_->clear();
    invalid_->hide();
    // An address that was typed or chosen earlier survives between showings; only the initial text
    // gives way to the window's folder.
    if (address_->currentText() ==
        QString::fromLatin1(ThisPC.data(), static_cast<qsizetype>(ThisPC.size())))
        showAddress(withoutTrailingSeparators(selectedDir));
    // The list is sorted, as the combo keeps it.
    addressPaths_ = addresses;
    // Sorting here and adding the paths in the same order keeps each combo index equal to its
    // index in addressPaths_, which addressChosen relies on.
    std::sort(addressPaths_.begin(), addressPaths_.end());
    // clear() also empties the edit text, so the typed text is saved and put back, with signals
    // blocked while the list is rebuilt.
    address_->blockSignals(true);
    const QString typed = address_->currentText();
    address_->clear();
    for (const std::string& path : addressPaths_)
        address_->addItem(toQString(path));
    address_->setEditText(typed);
    address_->blockSignals(false);
    logAll("[c/m] Activated_directory-" + addressPath());
    for (QCheckBox* box : {fullPath_, replace_, skip_, gotoTarget_, renameDuring_, useSeparator_}) {
        box->setChecked(false);
    }
    bookmarkPaths_ = bookmarks;
    bookmarks_->clear();
    for (const std::string& path : bookmarks)
        bookmarks_->addItem(toQString(path));
    // Index -1 leaves no bookmark current, so the placeholder text shows.
    bookmarks_->setCurrentIndex(-1);
    renameDuring_->setText(QStringLiteral("Rename during ") + word);
    fullPath_->setText(word + QStringLiteral(" full path"));
    // setChecked(false) above emits toggled only when the box was on, so the group's state is set
    // here explicitly for the case where it was already off.
    enableRenameGroup(renameDuring_->isChecked());
    address_->setFocus();
}

void CopyMoveDialog::logAll(const std::string& text) {
    if (log_.logAll())
        log_.addLog(text);
}

// FormHide: the tree's folders are read afresh at the next showing.
void CopyMoveDialog::hideEvent(QHideEvent* event) {
    treeState_.cancelStopEsc = true;  // a read still running stops
    QDialog::hideEvent(event);
}

void CopyMoveDialog::showAddress(const std::string& dir) {
    if (dir == ThisPC)
        return;  // the root leaves the address as it is
    // The address shows a folder without its trailing '/' (the root stays "/").
    shownPath_ = withoutTrailingSeparators(dir);
    address_->setEditText(toQString(shownPath_));
}

// The address as a path: text that shows a folder the dialog put there stands for its exact
// bytes, which need not be valid UTF-8.
std::string CopyMoveDialog::addressPath() const {
    const QString text = address_->currentText();
    // An unchanged shown folder gives back its exact bytes; the lists are searched next, the
    // address list first, and only text that matches none of them is converted from the typed
    // characters.
    if (text == toQString(shownPath_))
        return shownPath_;
    for (const std::vector<std::string>* paths : {&addressPaths_, &bookmarkPaths_}) {
        for (const std::string& path : *paths) {
            if (text == toQString(path))
                return path;
        }
    }
    return toPathBytes(text);
}

void CopyMoveDialog::moveTreeTo(const std::string& dir) {
    if (!tree_.busy())
        tree_.changeTreeDirectory(dir);
}

// ComboBox3Select: an empty entry reads " "; the tree goes to the folder chosen.
void CopyMoveDialog::addressChosen(int index) {
    // Indexes outside the list, such as -1, are ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= addressPaths_.size())
        return;
    const std::string dir = addressPaths_[static_cast<std::size_t>(index)];
    // For an empty entry the tree does not move and nothing is logged.
    if (dir.empty()) {
        address_->setEditText(QStringLiteral(" "));
        return;
    }
    logAll("[c/m] Selected_directory=" + dir);
    // The tree move is skipped while the tree is busy; the address is set either way.
    moveTreeTo(dir);
    showAddress(dir);
}

void CopyMoveDialog::bookmarkChosen(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= bookmarkPaths_.size())
        return;
    // Unlike an address entry, a bookmark is neither logged nor checked for being empty.
    const std::string dir = bookmarkPaths_[static_cast<std::size_t>(index)];
    moveTreeTo(dir);
    showAddress(dir);
}

// BitBtn1Click: the address and the name fragments must each end in a character a file name
// may end in; "Old:" may also be "*.*". The separator is not checked.
void CopyMoveDialog::okClicked() {
    // An empty address is replaced by a single space before the checks, so the field is not left
    // blank.
    if (address_->currentText().isEmpty())
        address_->setEditText(QStringLiteral(" "));
    // A folder typed with its trailing '/' is the folder itself, as everywhere on Linux: the
    // name is checked without it (the root "/" is a folder too).
    const std::string folder = withoutTrailingSeparators(addressPath());
    const std::string old = toPathBytes(oldText_->text());
    // For example, a folder typed as "/data/out/" is checked as "/data/out"; the root "/" passes
    // outright, and "*.*" in Old passes without the file-name check.
    bool valid =
        (folder == "/" || isValidFileName(folder)) && (old == WholeName || isValidFileName(old));
    // Once valid is false, the && skips the remaining checks.
    for (const QLineEdit* edit : {newText_, prefix_, suffix_})
        valid = valid && isValidFileName(toPathBytes(edit->text()));
    if (!valid) {
        // The dialog stays open with the red panel until the names pass.
        invalid_->show();
        return;
    }
    invalid_->hide();
    accept();
}

CopyMoveChoices CopyMoveDialog::choices() const {
    CopyMoveChoices choices;
    // The target is read through addressPath, so a folder picked from the tree or from a list
    // keeps its exact bytes.
    choices.targetDirectory = addressPath();
    choices.fullPath = fullPath_->isChecked();
    choices.replaceExisting = replace_->isChecked();
    choices.skipExisting = skip_->isChecked();
    choices.gotoTarget = gotoTarget_->isChecked();
    choices.renameDuring = renameDuring_->isChecked();
    choices.oldText = toPathBytes(oldText_->text());
    choices.newText = toPathBytes(newText_->text());
    choices.prefix = toPathBytes(prefix_->text());
    choices.suffix = toPathBytes(suffix_->text());
    // With neither Before nor After checked, the number's place is None.
    choices.number = numberBefore_->isChecked()  ? NumberPosition::Before
                     : numberAfter_->isChecked() ? NumberPosition::After
                                                 : NumberPosition::None;
    choices.startText = digitsOf(*start_);
    // A Step or Zero fill field that gives no value becomes 0.
    choices.step = numberFieldValue(*step_).value_or(0);
    choices.zeroFill = static_cast<int>(numberFieldValue(*zeroFill_).value_or(0));
    choices.useSeparator = useSeparator_->isChecked();
    choices.separator = toPathBytes(separator_->text());
    return choices;
}

}  // namespace kestrix::ui
