/*
 * Builds the Checksum dialog: a read-only two-column table of checksum and shown file name, above
 * Save, Copy, Verify... and OK buttons. The three action buttons only re-emit as saveClicked,
 * copyClicked and verifyClicked, so the work is done by whoever connects to them, while OK just
 * accepts. showList refills the table from a caption, a column title and width, and the pairs, and
 * clearList drops the rows.
 */
#include "ui/fileops/ChecksumDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/QtText.h"

namespace kestrix::ui {

namespace {

// Auto-default is off so that Enter does not press whichever of these buttons has focus; only OK,
// made the default below, answers Enter.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(name);
    made->setAutoDefault(false);
    return made;
}

}  // namespace

ChecksumDialog::ChecksumDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm19"));
    setWindowTitle(QStringLiteral("Checksum"));
    resize(720, 400);
    list_ = new QTableWidget(0, 2, this);
    list_->setObjectName(QStringLiteral("ValueListEditor1"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Checksum"), QStringLiteral("Filename")});
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    // Cells cannot be edited, so the shown checksums stay as they were computed.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    QPushButton* save = button(QStringLiteral("Save"), QStringLiteral("BitBtn3"), this);
    QPushButton* copy = button(QStringLiteral("Copy"), QStringLiteral("BitBtn4"), this);
    QPushButton* verify = button(QStringLiteral("Verify..."), QStringLiteral("VerifyButton"), this);
    QPushButton* ok = button(QStringLiteral("OK"), QStringLiteral("BitBtn1"), this);
    ok->setDefault(true);
    connect(save, &QPushButton::clicked, this, &ChecksumDialog::saveClicked);
    connect(copy, &QPushButton::clicked, this, &ChecksumDialog::copyClicked);
    connect(verify, &QPushButton::clicked, this, &ChecksumDialog::verifyClicked);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : {save, copy, verify})
        buttons->addWidget(each);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

void ChecksumDialog::showList(const ChecksumTexts& texts, const std::vector<ChecksumPair>& pairs) {
    setWindowTitle(QString::fromStdString(texts.caption));
    // The table takes ownership of the new header item and deletes the one it replaces, as it does
    // for each cell set below.
    list_->setHorizontalHeaderItem(0, new QTableWidgetItem(QString::fromStdString(texts.name)));
    list_->setColumnWidth(0, texts.columnWidth);
    // Setting the row count first sizes the table to the pairs and drops any surplus rows left
    // from an earlier showing.
    list_->setRowCount(static_cast<int>(pairs.size()));
    for (std::size_t row = 0; row < pairs.size(); ++row) {
        const int at = static_cast<int>(row);
        list_->setItem(at, 0, new QTableWidgetItem(QString::fromStdString(pairs[row].checksum)));
        list_->setItem(at, 1, new QTableWidgetItem(toShownLine(pairs[row].path)));
    }
}

void ChecksumDialog::clearList() {
    list_->setRowCount(0);
}

}  // namespace kestrix::ui
