/*
 * Builds the Create directory dialog and turns its fields into a NewDirectories value for the core
 * command. The constructor lays out the folder fields, the sub directories switch, the six series
 * fields and the OK/Cancel/Help row. prepare fills in the current folder before a showing, and
 * choices reads the fields back after it. clearDirectory empties the folder field after a command.
 * Help does not close the dialog; the click is passed on as helpRequested with the dialog's topic.
 */
#include "ui/nav/CreateDirectoryDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/QtText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/NumberField.h"

namespace kestrix::ui {

namespace {

// Each plain text field gets its object name here, converted from the given Latin-1 name.
QLineEdit* newEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QLineEdit* newNumber(const char* name, int digits, QWidget* parent) {
    QLineEdit* field = newNumberField(QString::fromLatin1(name), digits, parent);
    // Each series number field starts at 1.
    field->setText(QStringLiteral("1"));
    return field;
}

// A number as typed; the mask's blank positions are no part of it.
std::string numberText(const QLineEdit& field) {
    // trimmed removes whitespace only at the two ends, so blanks between digits stay in the text.
    return toUtf8String(field.text().trimmed());
}

}  // namespace

CreateDirectoryDialog::CreateDirectoryDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm21"));
    setWindowTitle(QStringLiteral("Create directory "));

    current_ = newEdit("LabeledEdit1", this);
    // The current folder is shown but cannot be edited; prepare sets it.
    current_->setReadOnly(true);
    directory_ = newEdit("LabeledEdit2", this);
    subDirectories_ = new QCheckBox(QStringLiteral(" sub directories "), this);
    subDirectories_->setObjectName(QStringLiteral("CheckBox1"));
    prefix_ = newEdit("LabeledEdit3", this);
    // Count, Start and Step take up to 9 digits and Zero fill up to 3.
    count_ = newNumber("MaskEdit1", 9, this);
    start_ = newNumber("MaskEdit2", 9, this);
    step_ = newNumber("MaskEdit3", 9, this);
    zeroFill_ = newNumber("MaskEdit4", 3, this);
    suffix_ = newEdit("LabeledEdit4", this);

    auto* folders = new QFormLayout;
    folders->addRow(QStringLiteral("Current: "), current_);
    folders->addRow(QStringLiteral("Directory: "), directory_);
    auto* series = new QFormLayout;
    series->addRow(QStringLiteral("Prefix: "), prefix_);
    series->addRow(QStringLiteral("Count: "), count_);
    series->addRow(QStringLiteral("Start:"), start_);
    series->addRow(QStringLiteral("Step:"), step_);
    series->addRow(QStringLiteral("Zero fill:"), zeroFill_);
    series->addRow(QStringLiteral("Suffix: "), suffix_);

    // The stretch added before the buttons below pushes OK, Cancel and Help to the right of their
    // row.
    const auto [ok, cancel, help] = okCancelHelpButtons(this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Help leaves the dialog open and reports HelpTopic (2150) for the owner to show.
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {ok, cancel, help})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folders);
    layout->addWidget(subDirectories_);
    layout->addLayout(series);
    layout->addLayout(buttons);
    // The dialog is 480 pixels wide and only as tall as its layout asks for.
    resize(480, sizeHint().height());
}

void CreateDirectoryDialog::prepare(const std::string& current) {
    current_->setText(toQString(current));
}

NewDirectories CreateDirectoryDialog::choices() const {
    // Texts that name paths go through toPathBytes; the four numbers are passed on as their typed
    // text. The inner braces build the series part.
    return {toPathBytes(directory_->text()),
            subDirectories_->isChecked(),
            {toPathBytes(prefix_->text()), numberText(*count_), numberText(*start_),
             numberText(*step_), numberText(*zeroFill_), toPathBytes(suffix_->text())}};
}

void CreateDirectoryDialog::clearDirectory() {
    directory_->clear();
}

// FormActivate: the folder to make takes the focus.
void CreateDirectoryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus is set after the base class has shown the dialog, so it lands on the folder field
    // at every showing.
    directory_->setFocus();
}

}  // namespace kestrix::ui
