/*
 * Builds the modal "Saving file" question: the file name, a note, and three buttons that each end
 * the dialog with their own result code. answer maps that code to the Answer enum, and ask builds,
 * runs and reads the dialog in one call. reject is overridden so that Esc, or any other rejection,
 * ends with CancelResult instead of QDialog's 0.
 */
#include "ui/dialogs/SavingFileDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrix::ui {

namespace {

QPushButton* addAnswerButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Auto-default is off so that Enter triggers only Replace, which is made the default below.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

SavingFileDialog::SavingFileDialog(const QString& fileName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Saving file"));
    setModal(true);

    auto* name = new QLabel(fileName, this);
    name->setObjectName(QStringLiteral("FileNameLabel"));
    // Plain text, so a file name containing markup characters is shown exactly as written.
    name->setTextFormat(Qt::PlainText);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* exists = new QLabel(QStringLiteral(" File exists "), this);
    exists->setObjectName(QStringLiteral("FileExistsLabel"));

    auto* replace =
        addAnswerButton(QStringLiteral("&Replace"), QStringLiteral("ReplaceButton"), this);
    auto* append = addAnswerButton(QStringLiteral("&Append"), QStringLiteral("AppendButton"), this);
    auto* cancel = addAnswerButton(QStringLiteral("&Cancel"), QStringLiteral("CancelButton"), this);
    replace->setDefault(true);
    connect(replace, &QPushButton::clicked, this, [this] { done(ReplaceResult); });
    connect(append, &QPushButton::clicked, this, [this] { done(AppendResult); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(CancelResult); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(replace);
    buttons->addWidget(append);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(exists);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Sized before the window exists, so that showing it does not resize it again.
    layout->activate();
}

Answer SavingFileDialog::ask(QWidget* parent, const QString& fileName) {
    SavingFileDialog dialog(fileName, parent);
    dialog.exec();
    return dialog.answer();
}

Answer SavingFileDialog::answer() const {
    // Any code other than 1 or 2, including 0, counts as Cancel.
    switch (result()) {
        case ReplaceResult:
            return Answer::Replace;
        case AppendResult:
            return Answer::Append;
        default:
            return Answer::Cancel;
    }
}

void SavingFileDialog::reject() {
    // done(CancelResult) instead of QDialog's own reject keeps Esc identical to the Cancel button.
    done(CancelResult);
}

}  // namespace kestrix::ui
