/*
 * Builds the modal "Rename" dialog, which turns a set of controls into one RenameRules value and
 * back again. Each build step creates its group's controls and records every field, check box and
 * button group beside the RenameRules member it stands for. rules() and showRules() then only walk
 * those tables. Each real opening runs formActivate, which resets or keeps the rules depending on
 * the session's remember flag and the cancelled-preview flag. OK accepts only once
 * validationMessage finds nothing, and the caller reads the result with rules().
 */
#include "ui/rename/RenameDialog.h"
#include "ui/widgets/DialogButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <initializer_list>

#include "core/base/Text.h"
#include "core/rename/RulesCheck.h"
#include "ui/QtText.h"
#include "ui/widgets/NumberField.h"

namespace kestrix::ui {

namespace {

QLabel* captionFor(const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption);
    label->setBuddy(buddy);
    return label;
}

// One row of controls, left-aligned.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return layout;
}

}  // namespace

RenameDialog::RenameDialog(SessionState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("TForm11"));
    setWindowTitle(QStringLiteral("Rename"));
    setModal(true);

    // Every build call must run before showRules, because showRules walks the tables and button
    // groups that these calls fill.
    auto* pathAndExtension = new QHBoxLayout;
    pathAndExtension->addWidget(buildPathGroup());
    pathAndExtension->addWidget(buildExtensionGroup());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFilenameGroup());
    layout->addLayout(pathAndExtension);
    layout->addWidget(buildTextGroup());
    layout->addWidget(buildTemplateGroup());
    layout->addWidget(buildButtonRow());

    // The defaults, without touching the session's "Remember parameters ": the settings may
    // have been read already.
    showRules(RenameRules{});
    // The dialog itself filters the Extension field's events; eventFilter ignores every other
    // object.
    extensionText_->installEventFilter(this);
    // Sized before the window exists, so that showing it does not resize it again.
    layout->activate();
}

QLineEdit* RenameDialog::addTextField(const QString& name) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    return field;
}

// The field itself comes from newNumberField; digits is 3 for the counts and levels, and 9 for the
// start number and increment.
QLineEdit* RenameDialog::addNumberField(const QString& name, int digits) {
    return newNumberField(name, digits, this);
}

QCheckBox* RenameDialog::addSwitch(const QString& caption, const QString& name) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    return box;
}

// One radio button per caption and name, its id its place in the list (the enum's value).
QButtonGroup* RenameDialog::addChoices(
    QGroupBox* group, const std::vector<std::pair<QString, QString>>& captionsAndNames) {
    // The group is exclusive, so checking one button unchecks the others. Ids count up from 0 in
    // list order: "Swap last", sixth in the filename list, gets id 5, which has to equal
    // NameOperation::SwapLast for the casts in rules() and showRules().
    auto* choices = new QButtonGroup(group);
    int id = 0;
    for (const auto& [caption, name] : captionsAndNames) {
        auto* button = new QRadioButton(caption, group);
        button->setObjectName(name);
        choices->addButton(button, id++);
    }
    return choices;
}

QGroupBox* RenameDialog::buildFilenameGroup() {
    auto* group = new QGroupBox(QStringLiteral("(1) Filename"), this);
    nameOperation_ =
        addChoices(group, {{QStringLiteral("skip"), QStringLiteral("RadioButton21")},
                           {QStringLiteral("Remove"), QStringLiteral("RadioButton25")},
                           {QStringLiteral("Remove last"), QStringLiteral("RadioButton8")},
                           {QStringLiteral("Keep last"), QStringLiteral("RadioButton9")},
                           {QStringLiteral("Swap first"), QStringLiteral("RadioButton19")},
                           {QStringLiteral("Swap last"), QStringLiteral("RadioButton20")}});
    // Looks a button up by its enum value, which only works because addChoices numbered the
    // buttons in the enum's order. The lambda must run after nameOperation_ is set.
    const auto choice = [this](NameOperation operation) {
        return nameOperation_->button(static_cast<int>(operation));
    };
    QLineEdit* removeCount = addNumberField(QStringLiteral("MaskEdit7"), 3);
    QLineEdit* removeAfter = addNumberField(QStringLiteral("MaskEdit9"), 3);
    QLineEdit* lastCount = addNumberField(QStringLiteral("MaskEdit4"), 3);
    QLineEdit* swapCount = addNumberField(QStringLiteral("MaskEdit8"), 3);
    insertText_ = addTextField(QStringLiteral("LabeledEdit2"));
    QLineEdit* insertAt = addNumberField(QStringLiteral("MaskEdit5"), 3);
    findText_ = addTextField(QStringLiteral("LabeledEdit4"));
    replaceText_ = addTextField(QStringLiteral("LabeledEdit5"));
    QCheckBox* regex = addSwitch(QStringLiteral("RegEx"), QStringLiteral("CheckBox3"));
    QCheckBox* replaceAll = addSwitch(QStringLiteral("Replace all"), QStringLiteral("CheckBox2"));

    // Table order matters to validationMessage, where the last failing field wins. If both the
    // Remove count and the levels field (appended later by buildPathGroup) are invalid, the
    // message is about levels.
    countFields_.insert(countFields_.end(), {{removeCount, &RenameRules::removeCount},
                                             {removeAfter, &RenameRules::removeAfter},
                                             {lastCount, &RenameRules::lastCount},
                                             {swapCount, &RenameRules::swapCount},
                                             {insertAt, &RenameRules::insertAt}});
    textFields_.insert(textFields_.end(), {{insertText_, &RenameRules::insertText},
                                           {findText_, &RenameRules::findText},
                                           {replaceText_, &RenameRules::replaceText}});
    // regex and replaceAll come first in switches_; buildTextGroup appends the four substitutions
    // after them.
    switches_.insert(switches_.end(),
                     {{regex, &RenameRules::regex}, {replaceAll, &RenameRules::replaceAll}});

    const QString characters = QStringLiteral("characters");
    auto* findAndReplace = new QGridLayout;
    findAndReplace->addWidget(captionFor(QStringLiteral("Find: "), findText_), 0, 0);
    findAndReplace->addWidget(findText_, 0, 1);
    findAndReplace->addWidget(regex, 0, 2);
    findAndReplace->addWidget(captionFor(QStringLiteral("Replace: "), replaceText_), 1, 0);
    findAndReplace->addWidget(replaceText_, 1, 1);
    findAndReplace->addWidget(replaceAll, 1, 2);

    auto* insert = new QHBoxLayout;
    insert->addWidget(captionFor(QStringLiteral("Insert: "), insertText_));
    insert->addWidget(insertText_, 1);
    insert->addWidget(captionFor(QStringLiteral("at: "), insertAt));
    insert->addWidget(insertAt);

    // Two choices on one row share one count field: lastCount serves both "Remove last" and "Keep
    // last", and swapCount serves both swaps.
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(row({choice(NameOperation::Skip)}));
    layout->addLayout(
        row({choice(NameOperation::Remove), removeCount, captionFor(characters, removeCount),
             captionFor(QStringLiteral("after: "), removeAfter), removeAfter}));
    layout->addLayout(row({choice(NameOperation::RemoveLast), choice(NameOperation::KeepLast),
                           lastCount, captionFor(characters, lastCount)}));
    layout->addLayout(row({choice(NameOperation::SwapFirst), choice(NameOperation::SwapLast),
                           swapCount, captionFor(characters, swapCount)}));
    layout->addLayout(insert);
    layout->addLayout(findAndReplace);
    return group;
}

QGroupBox* RenameDialog::buildPathGroup() {
    auto* group = new QGroupBox(QStringLiteral("(2) Path"), this);
    pathOperation_ =
        addChoices(group, {{QStringLiteral("skip"), QStringLiteral("RadioButton23")},
                           {QStringLiteral("Add last"), QStringLiteral("RadioButton17")},
                           {QStringLiteral("Add first"), QStringLiteral("RadioButton18")},
                           {QStringLiteral("Add all levels"), QStringLiteral("RadioButton16")}});
    QLineEdit* levels = addNumberField(QStringLiteral("MaskEdit6"), 3);
    countFields_.push_back({levels, &RenameRules::levels});

    auto* layout = new QVBoxLayout(group);
    for (QAbstractButton* choice : pathOperation_->buttons())
        layout->addWidget(choice);
    layout->addLayout(row({levels, captionFor(QStringLiteral("levels"), levels)}));
    layout->addStretch();
    return group;
}

QGroupBox* RenameDialog::buildExtensionGroup() {
    auto* group = new QGroupBox(QStringLiteral("(3) Extension"), this);
    extensionOperation_ =
        addChoices(group, {{QStringLiteral("skip"), QStringLiteral("RadioButton24")},
                           {QStringLiteral("Add"), QStringLiteral("RadioButton12")},
                           {QStringLiteral("Replace"), QStringLiteral("RadioButton13")},
                           {QStringLiteral("Delete"), QStringLiteral("RadioButton14")}});
    extensionText_ = addTextField(QStringLiteral("LabeledEdit1"));
    textFields_.push_back({extensionText_, &RenameRules::extensionText});

    auto* layout = new QVBoxLayout(group);
    for (QAbstractButton* choice : extensionOperation_->buttons())
        layout->addWidget(choice);
    layout->addWidget(captionFor(QStringLiteral("Extension"), extensionText_));
    layout->addWidget(extensionText_);
    layout->addStretch();
    return group;
}

QGroupBox* RenameDialog::buildTextGroup() {
    auto* group = new QGroupBox(QStringLiteral("(4) Text"), this);
    // Each substitution box is paired with its bool member here; the loop below appends each pair
    // to switches_ and places the boxes in this order.
    const std::pair<QCheckBox*, bool RenameRules::*> substitutions[] = {
        {addSwitch(QStringLiteral("%20 into blank"), QStringLiteral("CheckBox6")),
         &RenameRules::percent20IntoBlank},
        {addSwitch(QStringLiteral("_ into blank"), QStringLiteral("CheckBox4")),
         &RenameRules::underscoreIntoBlank},
        {addSwitch(QStringLiteral(". into blank"), QStringLiteral("CheckBox5")),
         &RenameRules::dotIntoBlank},
        {addSwitch(QStringLiteral("blank into minus"), QStringLiteral("CheckBox7")),
         &RenameRules::blankIntoMinus},
    };
    caseOperation_ =
        addChoices(group, {{QStringLiteral("skip"), QStringLiteral("RadioButton5")},
                           {QStringLiteral("UPPER CASE"), QStringLiteral("RadioButton3")},
                           {QStringLiteral("lower case"), QStringLiteral("RadioButton4")},
                           {QStringLiteral("Title Case"), QStringLiteral("RadioButton10")},
                           {QStringLiteral("Sentence case"), QStringLiteral("RadioButton11")}});

    // Row 0 holds the four substitutions and row 1 the five case choices, each row starting at
    // column 0.
    auto* layout = new QGridLayout(group);
    int column = 0;
    for (const auto& substitution : substitutions) {
        switches_.push_back(substitution);
        layout->addWidget(substitution.first, 0, column++);
    }
    column = 0;
    for (QAbstractButton* choice : caseOperation_->buttons())
        layout->addWidget(choice, 1, column++);
    return group;
}

QGroupBox* RenameDialog::buildTemplateGroup() {
    auto* group = new QGroupBox(this);
    templateText_ = addTextField(QStringLiteral("LabeledEdit3"));
    // These two fields hold int64 members and are read through numberFields_, not countFields_.
    // That is why they allow nine digits against three for the counts.
    QLineEdit* startNumber = addNumberField(QStringLiteral("MaskEdit10"), 9);
    startNumber->setToolTip(QStringLiteral("Start number"));
    QLineEdit* increment = addNumberField(QStringLiteral("MaskEdit1"), 9);
    increment->setToolTip(QStringLiteral("Increment"));
    textFields_.push_back({templateText_, &RenameRules::templateText});
    numberFields_.insert(numberFields_.end(), {{startNumber, &RenameRules::startNumber},
                                               {increment, &RenameRules::increment}});

    auto* layout = new QHBoxLayout(group);
    layout->addWidget(captionFor(QStringLiteral("(5) Template: "), templateText_));
    layout->addWidget(templateText_, 1);
    layout->addWidget(startNumber);
    layout->addWidget(increment);
    return group;
}

QWidget* RenameDialog::buildButtonRow() {
    auto* buttons = new QWidget(this);
    remember_ = new QCheckBox(QStringLiteral("Remember parameters "), buttons);
    remember_->setObjectName(QStringLiteral("CheckBox1"));
    remember_->setToolTip(QStringLiteral("Do not clear parameters after rename"));
    auto* reset = new QPushButton(QStringLiteral("Reset"), buttons);
    reset->setObjectName(QStringLiteral("BitBtn4"));
    reset->setToolTip(QStringLiteral("Reset to default parameters"));
    panel_ = new QLabel(buttons);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background-color: red; font-weight: bold; padding: 2px; }"));
    panel_->hide();
    const auto [ok, cancel, help] = okCancelHelpButtons(buttons);
    // Only OK keeps auto-default, so Enter pressed in any field triggers OK, the default button,
    // rather than whichever other button last had focus.
    for (QPushButton* button : {reset, cancel, help})
        button->setAutoDefault(false);

    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(remember_);
    layout->addWidget(reset);
    layout->addWidget(panel_, 1);
    layout->addStretch();
    layout->addWidget(ok);
    layout->addWidget(cancel);
    layout->addWidget(help);

    // Ticking the box writes the session at once, so the choice holds even if the dialog is then
    // cancelled; formActivate reads it back on the next opening.
    connect(remember_, &QCheckBox::toggled, this, [this](bool on) { state_.rememberRename = on; });
    connect(reset, &QPushButton::clicked, this, &RenameDialog::resetToDefault);
    connect(ok, &QPushButton::clicked, this, &RenameDialog::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic); });
    return buttons;
}

// Starts from a default RenameRules, and each group's checked id is cast straight to its enum.
// This relies on showRules having checked one button in every group, which the exclusive groups
// then keep.
RenameRules RenameDialog::rules() const {
    RenameRules rules;
    rules.nameOperation = static_cast<NameOperation>(nameOperation_->checkedId());
    rules.pathOperation = static_cast<PathOperation>(pathOperation_->checkedId());
    rules.extensionOperation = static_cast<ExtensionOperation>(extensionOperation_->checkedId());
    rules.caseOperation = static_cast<CaseOperation>(caseOperation_->checkedId());
    for (const auto& [field, member] : textFields_)
        rules.*member = toUtf8String(field->text());
    // OK refuses an empty field; until then it stands for its default.
    for (const auto& [field, member] : countFields_)
        rules.*member = static_cast<int>(numberFieldValue(*field).value_or(rules.*member));
    for (const auto& [field, member] : numberFields_)
        rules.*member = numberFieldValue(*field).value_or(rules.*member);
    for (const auto& [box, member] : switches_)
        rules.*member = box->isChecked();
    return rules;
}

// The inverse of rules(): each group's button is picked by its enum value, and each table entry is
// filled from its member. Numbers are written with QString::number, so reading them back gives the
// same values.
void RenameDialog::showRules(const RenameRules& rules) {
    nameOperation_->button(static_cast<int>(rules.nameOperation))->setChecked(true);
    pathOperation_->button(static_cast<int>(rules.pathOperation))->setChecked(true);
    extensionOperation_->button(static_cast<int>(rules.extensionOperation))->setChecked(true);
    caseOperation_->button(static_cast<int>(rules.caseOperation))->setChecked(true);
    for (const auto& [field, member] : textFields_)
        field->setText(toQString(rules.*member));
    for (const auto& [field, member] : countFields_)
        field->setText(QString::number(rules.*member));
    for (const auto& [field, member] : numberFields_)
        field->setText(QString::number(rules.*member));
    for (const auto& [box, member] : switches_)
        box->setChecked(rules.*member);
}

// Unticking remember_ fires its toggled handler, which clears state_.rememberRename. If the box
// was already unticked, no signal fires, so the explicit assignment below keeps the session flag
// false in both cases.
void RenameDialog::resetToDefault() {
    showRules(RenameRules{});
    panel_->hide();
    remember_->setChecked(false);
    state_.rememberRename = false;
}

void RenameDialog::showEvent(QShowEvent* event) {
    // A window shown again after being minimised keeps what the user has entered.
    if (!event->spontaneous())
        formActivate();
    QDialog::showEvent(event);
}

void RenameDialog::hideEvent(QHideEvent* event) {
    // A hide from accept, reject or close is not spontaneous and clears the flag. A flag set while
    // the dialog is closed therefore lasts only until formActivate reads it on the next opening
    // and the dialog closes again.
    if (!event->spontaneous())
        previewCancelled_ = false;
    QDialog::hideEvent(event);
}

// FormActivate: the rules start afresh unless they are to be remembered or the user is coming
// back from a cancelled preview.
void RenameDialog::formActivate() {
    // Shows the session flag; the toggled handler writes the same value back.
    remember_->setChecked(state_.rememberRename);
    // With remember off and no cancelled preview, the defaults return. With remember off but a
    // cancelled preview, the rules the user was editing stay.
    if (!state_.rememberRename && !previewCancelled_)
        resetToDefault();
    panel_->hide();
    (replaceText_->text().isEmpty() ? findText_ : replaceText_)->setFocus();
}

// A key typed into "Extension" while its group is on "skip" means the extension is to be added.
bool RenameDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only key releases on the Extension field count, and only while Skip is checked. Once Add,
    // Replace or Delete is chosen, typing leaves that choice alone.
    if (watched == extensionText_ && event->type() == QEvent::KeyRelease &&
        extensionOperation_->checkedId() == static_cast<int>(ExtensionOperation::Skip)) {
        extensionOperation_->button(static_cast<int>(ExtensionOperation::Add))->setChecked(true);
    }
    // The event goes on to the base filter instead of being consumed, so the key still reaches the
    // field.
    return QDialog::eventFilter(watched, event);
}

void RenameDialog::okClick() {
    panel_->hide();
    previewCancelled_ = false;
    const QString message = validationMessage();
    // On a failed check the dialog stays open with the red panel showing the message; accept()
    // runs only when validationMessage returns nothing.
    if (!message.isEmpty()) {
        showPanel(message);
        return;
    }
    accept();
}

// The message of the last check the rules fail, or nothing when they pass.
QString RenameDialog::validationMessage() const {
    // Starts from the core's verdict on the rules as read, then lets each number field that does
    // not parse override it. numberFields_ is walked last, so an invalid start number or increment
    // wins over an invalid count.
    QString message = toQString(renameRulesProblem(rules()));
    for (const auto& [field, member] : countFields_) {
        if (!numberFieldValue(*field))
            message = invalidIntegerMessage(*field);
    }
    for (const auto& [field, member] : numberFields_) {
        if (!numberFieldValue(*field))
            message = invalidIntegerMessage(*field);
    }
    return message;
}

// panel_ is a red label that stays hidden until here; okClick, formActivate and resetToDefault
// hide it again.
void RenameDialog::showPanel(const QString& message) {
    panel_->setText(message);
    panel_->show();
}

}  // namespace kestrix::ui
