/*
 * Builds the "Set Attribute(s)" form: four three-way radio groups, two date check boxes, date and
 * time pickers, and OK, Cancel and Help. Each radio button's id within its group is the BitChoice
 * it stands for, so choices() only casts checkedId() back. reset runs at construction and again on
 * every show, so picks from an earlier showing never carry over. The dialog only gathers choices;
 * it changes no files.
 */
#include "ui/fileops/AttribDialog.h"
#include "ui/widgets/DialogButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <tuple>

namespace kestrix::ui {

namespace {

// The buttons' ids in each group are the choices they stand for.
constexpr int OnId = static_cast<int>(BitChoice::Set);
constexpr int LeaveId = static_cast<int>(BitChoice::Leave);
constexpr int OffId = static_cast<int>(BitChoice::Clear);

// One attribute group with its three choices; `name` is its objectName, the buttons' names
// end in "On", "Leave" and "Off".
QButtonGroup* addGroup(QWidget* dialog, QLayout* layout, const QString& caption,
                       const QString& name) {
    auto* box = new QGroupBox(caption, dialog);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    // The group is a child of the box, so it is deleted along with the box and the dialog.
    auto* group = new QButtonGroup(box);
    for (const auto& [text, suffix, id] :
         {std::tuple{QStringLiteral("on"), QStringLiteral("On"), OnId},
          std::tuple{QStringLiteral(" -"), QStringLiteral("Leave"), LeaveId},
          std::tuple{QStringLiteral("off"), QStringLiteral("Off"), OffId}}) {
        auto* button = new QRadioButton(text, box);
        button->setObjectName(name + suffix);
        // Registering the BitChoice value as the id is what lets choiceOf cast checkedId straight
        // back.
        group->addButton(button, id);
        column->addWidget(button);
    }
    layout->addWidget(box);
    return group;
}

BitChoice choiceOf(const QButtonGroup* group) {
    // reset checks a button in every exclusive group, so after construction checkedId is never -1
    // here.
    return static_cast<BitChoice>(group->checkedId());
}

}  // namespace

AttribDialog::AttribDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm9"));
    setWindowTitle(QStringLiteral("Set Attribute(s)"));
    auto* groups = new QHBoxLayout;
    readOnly_ = addGroup(this, groups, QStringLiteral(" ReadOnly "), QStringLiteral("AttReadOnly"));
    hidden_ = addGroup(this, groups, QStringLiteral(" Hidden "), QStringLiteral("AttHidden"));
    system_ = addGroup(this, groups, QStringLiteral(" System "), QStringLiteral("AttSystem"));
    archive_ = addGroup(this, groups, QStringLiteral(" Archive "), QStringLiteral("AttArchive"));

    setModified_ = new QCheckBox(QStringLiteral("Set date modified"), this);
    setModified_->setObjectName(QStringLiteral("CheckBox1"));
    setCreated_ = new QCheckBox(QStringLiteral("Set date created"), this);
    setCreated_->setObjectName(QStringLiteral("CheckBox2"));
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("DateTimePicker1"));
    date_->setCalendarPopup(true);
    time_ = new QTimeEdit(this);
    time_->setObjectName(QStringLiteral("DateTimePicker2"));
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* stamps = new QGridLayout;
    stamps->addWidget(setModified_, 0, 0);
    stamps->addWidget(setCreated_, 1, 0);
    stamps->addWidget(date_, 0, 1);
    stamps->addWidget(time_, 1, 1);

    const auto [ok, cancel, help] = okCancelHelpButtons(this);
    // Help only emits the topic; the dialog stays open.
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok, cancel, help})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(stamps);
    layout->addLayout(buttons);
    // The size hint becomes the fixed size, so the form cannot be resized.
    setFixedSize(sizeHint());
    reset();
}

void AttribDialog::showEvent(QShowEvent* event) {
    // Resetting before the base show makes each showing start at the defaults; for example, "on"
    // chosen for Hidden last time is back at " -".
    reset();
    QDialog::showEvent(event);
}

void AttribDialog::reset() {
    for (QButtonGroup* group : {readOnly_, hidden_, system_, archive_})
        group->button(LeaveId)->setChecked(true);
    setModified_->setChecked(false);
    setCreated_->setChecked(false);
    // One currentDateTime read feeds both pickers, so the date and the time come from the same
    // instant.
    const QDateTime now = QDateTime::currentDateTime();
    date_->setDate(now.date());
    time_->setTime(now.time());
}

AttribChoices AttribDialog::choices() const {
    AttribChoices choices;
    choices.readOnly = choiceOf(readOnly_);
    choices.hidden = choiceOf(hidden_);
    choices.system = choiceOf(system_);
    choices.archive = choiceOf(archive_);
    choices.setModified = setModified_->isChecked();
    choices.setCreated = setCreated_->isChecked();
    const QDate date = date_->date();
    const QTime time = time_->time();
    // The date and time are filled in even when neither box is checked; the picker shows only
    // whole seconds, so the millisecond field is 0.
    choices.when = {date.year(),   date.month(),  date.day(), time.hour(),
                    time.minute(), time.second(), 0,          true};
    return choices;
}

}  // namespace kestrix::ui
