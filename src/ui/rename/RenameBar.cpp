/*
 * Builds the bar's widgets and turns their input into signals. The button, or Enter in any of the
 * three edits, emits runRequested unless a run is active, and a user's pick in the combo emits
 * modeChosen. The mode is the combo's index cast to RenameBarMode. text() gives back the exact
 * bytes passed to showName() while the field still shows that string, and otherwise converts what
 * is typed. One event filter on the edits also handles the selection hint and hover focus.
 */
#include "ui/rename/RenameBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>

#include "ui/QtText.h"
#include "ui/widgets/NumberField.h"

namespace kestrix::ui {

RenameBar::RenameBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel10"));
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("ComboBox5"));
    // The items' order is that of RenameBarMode.
    mode_->addItems({QStringLiteral("Template"), QStringLiteral("Rename")});
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("Edit1"));
    startNumber_ = newNumberField(QStringLiteral("MaskEdit3"), 9, this);
    startNumber_->setToolTip(QStringLiteral("Start number"));
    startNumber_->setText(QStringLiteral("1"));
    increment_ = newNumberField(QStringLiteral("MaskEdit4"), 9, this);
    increment_->setToolTip(QStringLiteral("Increment"));
    increment_->setText(QStringLiteral("1"));
    run_ = new QPushButton(this);
    run_->setObjectName(QStringLiteral("SpeedButton20"));
    run_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    run_->setToolTip(QStringLiteral("Rename"));
    run_->setAutoDefault(false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->addWidget(mode_);
    layout->addWidget(field_, 1);
    layout->addWidget(startNumber_);
    layout->addWidget(increment_);
    layout->addWidget(run_);

    // Enter is handled for all three edits, but the selection hint and hover focus only for
    // field_.
    for (QLineEdit* edit : {field_, startNumber_, increment_})
        edit->installEventFilter(this);
    connect(run_, &QPushButton::clicked, this, [this] {
        // Checked here as well as by disabling the button, the same test the Enter path makes.
        if (!runActive_)
            emit runRequested();
    });
    // activated fires only on a user's pick, so setMode() never emits modeChosen.
    connect(mode_, &QComboBox::activated, this,
            [this](int index) { emit modeChosen(static_cast<RenameBarMode>(index)); });
}

RenameBarMode RenameBar::mode() const {
    return static_cast<RenameBarMode>(mode_->currentIndex());
}

void RenameBar::setMode(RenameBarMode mode) {
    mode_->setCurrentIndex(static_cast<int>(mode));
}

std::string RenameBar::text() const {
    const QString typed = field_->text();
    // After clearField() shownName_ is null and typed text is always converted. If an edit ends on
    // the same string as shown, the stored bytes come back.
    if (!shownName_.isNull() && typed == shownName_)
        return nameBytes_;
    return toPathBytes(typed);
}

void RenameBar::showName(const std::string& name) {
    nameBytes_ = name;
    shownName_ = toQString(name);
    field_->setText(shownName_);
    field_->deselect();
    // With the caret at 0, the start of a long name stays in view.
    field_->setCursorPosition(0);
}

void RenameBar::clearField() {
    field_->clear();
    field_->setToolTip({});
    // Null rather than just empty, so text() stops returning nameBytes_.
    shownName_ = QString();
    nameBytes_.clear();
}

void RenameBar::focusField() {
    field_->setFocus();
}

void RenameBar::setRunActive(bool active) {
    runActive_ = active;
    run_->setEnabled(!active);
}

bool RenameBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // Enter is swallowed: it runs the bar and nothing else.
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Other keys go on to the edit.
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                break;
            // Enter is consumed even when the bar is hidden or a run is active, so it never
            // reaches the edit or the window.
            if (isVisible() && !runActive_)
                emit runRequested();
            return true;
        }
        case QEvent::MouseButtonRelease:
            // The selection is final after the mouse is released.
            if (watched == field_)
                showSelectionHint();
            break;
        case QEvent::Enter:
            if (watched == field_)
                field_->setFocus();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// Edit1MouseUp: how many characters are selected, shown at once as the field's hint.
void RenameBar::showSelectionHint() {
    if (!field_->hasSelectedText()) {
        // With nothing selected, the hint is cleared and any tooltip already shown is hidden.
        field_->setToolTip({});
        QToolTip::hideText();
        return;
    }
    // Counts code points, so a character made of a surrogate pair counts once. For example,
    // selecting "a😀" gives 2, not 3.
    const qsizetype count = field_->selectedText().toUcs4().size();
    const QString hint = QString::number(count) + QStringLiteral(" chars. selected");
    field_->setToolTip(hint);
    // Shown at once below the field's bottom-left corner, without waiting for the hover delay.
    QToolTip::showText(field_->mapToGlobal(field_->rect().bottomLeft()), hint, field_);
}

}  // namespace kestrix::ui
