/*
 * Shows a checksum verification outcome in a modal dialog. The dialog has a read-only, unwrapped
 * text area with one checkResultLine per result, a label with the totals, and an OK button that
 * accepts.
 */
#include "ui/fileops/VerifyResultsDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/QtText.h"

namespace kestrix::ui {

VerifyResultsDialog::VerifyResultsDialog(const VerifyOutcome& outcome, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("VerifyResultsDialog"));
    setWindowTitle(QStringLiteral("Verify checksums"));
    resize(640, 360);
    auto* results = new QPlainTextEdit(this);
    results->setObjectName(QStringLiteral("VerifyResults"));
    results->setReadOnly(true);
    results->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList lines;
    for (const CheckResult& result : outcome.results)
        lines << toQString(checkResultLine(result));
    // Lines are joined with newlines; with no results the area stays empty.
    results->setPlainText(lines.join(QLatin1Char('\n')));
    auto* totals = new QLabel(toQString(verifyTotalsText(outcome)), this);
    totals->setObjectName(QStringLiteral("VerifyTotals"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("VerifyOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(results, 1);
    layout->addWidget(totals);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace kestrix::ui
