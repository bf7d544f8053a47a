/*
 * Shows the "Print" options dialog over SessionState: four checkboxes for the listed fields and
 * two radio buttons for the layout. Each showing loads the boxes from the state; only OK writes
 * them back, so Cancel leaves the state as it was. Font and Help make no changes here and only
 * pass their clicks on as signals.
 */
#include "ui/print/PrintDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/widgets/DialogButtons.h"

namespace kestrix::ui {

namespace {

// The topic number sent with helpRequested.
constexpr int HelpTopic = 2130;

// Builds a box or button with its caption and object name in one call.
template <typename Box>
Box* namedBox(const QString& caption, const QString& name, QWidget* parent) {
    auto* box = new Box(caption, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

PrintDialog::PrintDialog(SessionState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("TForm20"));
    setWindowTitle(QStringLiteral("Print"));

    auto* fields = new QGroupBox(this);
    volume_ =
        namedBox<QCheckBox>(QStringLiteral("Include Volume"), QStringLiteral("CheckBox1"), fields);
    path_ = namedBox<QCheckBox>(QStringLiteral("Include Pathname"), QStringLiteral("CheckBox2"),
                                fields);
    size_ = namedBox<QCheckBox>(QStringLiteral("Include FileSize"), QStringLiteral("CheckBox3"),
                                fields);
    date_ = namedBox<QCheckBox>(QStringLiteral("Include FileDate"), QStringLiteral("CheckBox4"),
                                fields);
    auto* fieldLayout = new QVBoxLayout(fields);
    for (QCheckBox* box : {volume_, path_, size_, date_})
        fieldLayout->addWidget(box);

    auto* layouts = new QGroupBox(this);
    report_ =
        namedBox<QRadioButton>(QStringLiteral("Report"), QStringLiteral("RadioButton1"), layouts);
    list_ = namedBox<QRadioButton>(QStringLiteral("List"), QStringLiteral("RadioButton2"), layouts);
    auto* font = namedBox<QPushButton>(QStringLiteral("Font"), QStringLiteral("FontButton"), this);
    // Not auto-default, so Enter with Font focused does not open the font dialog.
    font->setAutoDefault(false);
    auto* layoutColumn = new QVBoxLayout(layouts);
    layoutColumn->addWidget(report_);
    layoutColumn->addWidget(list_);
    layoutColumn->addWidget(font);

    const auto [ok, cancel, help] = okCancelHelpButtons(this);
    // Only OK stays auto-default, so Enter accepts the dialog.
    for (QPushButton* button : {cancel, help})
        button->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(HelpTopic); });
    connect(font, &QPushButton::clicked, this, &PrintDialog::fontClicked);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(fields);
    boxes->addWidget(layouts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok, cancel, help})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
}

// FormActivate
void PrintDialog::showEvent(QShowEvent* event) {
    volume_->setChecked(state_.listVolume);
    path_->setChecked(state_.listPath);
    size_->setChecked(state_.listSize);
    date_->setChecked(state_.listDate);
    report_->setChecked(state_.printReport);
    // Both radio buttons share a parent and are auto-exclusive: if both flags are true, List wins;
    // if both are false, neither is checked.
    list_->setChecked(state_.printList);
    QDialog::showEvent(event);
}

void PrintDialog::accept() {
    // The state is written before QDialog::accept, so exec() returns Accepted with the new values
    // in place.
    state_.listVolume = volume_->isChecked();
    state_.listPath = path_->isChecked();
    state_.listSize = size_->isChecked();
    state_.listDate = date_->isChecked();
    state_.printReport = report_->isChecked();
    state_.printList = list_->isChecked();
    QDialog::accept();
}

}  // namespace kestrix::ui
