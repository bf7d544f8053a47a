/*
 * Builds the panel above the lists: a row of flat tool buttons and an "Address" row with a clear
 * button and an editable drop-down. Clicks are relayed as TopPanel's own signals. The window reads
 * and writes the address through address(), showAddress(), addresses() and showAddresses(). The
 * AutoScan button is checkable, and its checked state is the reverse of the AutoScan setting in
 * both directions. The methods that set the address from code block the combo's signals, so
 * addressEdited reports only what the user types.
 */
#include "ui/TopPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/widgets/FlatButton.h"

namespace kestrix::ui {

TopPanel::TopPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TopPanel"));
    auto* layout = new QVBoxLayout(this);
    // The tool row is added first, so it sits above the address row.
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addLayout(buildToolRow());
    layout->addLayout(buildAddressRow());
}

QHBoxLayout* TopPanel::buildToolRow() {
    auto* previous = flatButton(QStringLiteral("Previous directory"),
                                QStringLiteral("SpeedButton31"), QStyle::SP_ArrowBack, this);
    auto* next = flatButton(QStringLiteral("Next directory"), QStringLiteral("SpeedButton37"),
                            QStyle::SP_ArrowForward, this);
    auto* up = flatButton(QStringLiteral("Up one level"), QStringLiteral("SpeedButton30"),
                          QStyle::SP_FileDialogToParent, this);
    auto* root = flatButton(QStringLiteral("Root directory"), QStringLiteral("SpeedButton32"),
                            QStyle::SP_DriveHDIcon, this);
    auto* browse = flatButton(QStringLiteral("Browse directories"), QStringLiteral("SpeedButton29"),
                              QStyle::SP_DirOpenIcon, this);
    auto* save = flatButton(QStringLiteral("Save item list to file"),
                            QStringLiteral("SpeedButton3"), QStyle::SP_DialogSaveButton, this);
    autoScan_ = flatButton(QStringLiteral("Toggle AutoScan"), QStringLiteral("SpeedButton9"),
                           QStyle::SP_BrowserReload, this);
    autoScan_->setCheckable(true);
    // Kept in directPrint_ so that showDirectPrintHint can later replace its tooltip.
    auto* directPrint = directPrint_ =
        flatButton(QStringLiteral("Direct print (bypass printer dialog)"),
                   QStringLiteral("SpeedButton1"), QStyle::SP_FileDialogDetailedView, this);
    auto* configuration = flatButton(QStringLiteral("Configuration"),
                                     QStringLiteral("ConfigButton"), QStyle::SP_ComputerIcon, this);
    auto* information =
        flatButton(QStringLiteral("Display Information "), QStringLiteral("SpeedButton22"),
                   QStyle::SP_MessageBoxInformation, this);
    auto* help = flatButton(QStringLiteral("Help (F1)"), QStringLiteral("HelpButton"),
                            QStyle::SP_DialogHelpButton, this);
    auto* exit = flatButton(QStringLiteral("Exit (Alt+F4)"), QStringLiteral("ExitButton"),
                            QStyle::SP_DialogCloseButton, this);
    connect(previous, &QToolButton::clicked, this, &TopPanel::previousClicked);
    connect(next, &QToolButton::clicked, this, &TopPanel::nextClicked);
    connect(up, &QToolButton::clicked, this, &TopPanel::upClicked);
    connect(root, &QToolButton::clicked, this, &TopPanel::rootClicked);
    connect(browse, &QToolButton::clicked, this, &TopPanel::browseClicked);
    connect(save, &QToolButton::clicked, this, &TopPanel::saveItemListClicked);
    connect(autoScan_, &QToolButton::clicked, this,
            [this](bool pressed) { emit autoScanToggled(!pressed); });
    connect(directPrint, &QToolButton::clicked, this, &TopPanel::directPrintClicked);
    connect(configuration, &QToolButton::clicked, this, &TopPanel::configurationClicked);
    connect(information, &QToolButton::clicked, this, &TopPanel::informationClicked);
    connect(help, &QToolButton::clicked, this, &TopPanel::helpClicked);
    connect(exit, &QToolButton::clicked, this, &TopPanel::exitClicked);
    auto* row = new QHBoxLayout;
    // Laid out left to right in this order; the stretch then pushes Exit to the far right.
    for (QToolButton* button : {previous, next, up, root, browse, save, autoScan_, directPrint,
                                configuration, information, help})
        row->addWidget(button);
    row->addStretch();
    row->addWidget(exit);
    return row;
}

void TopPanel::showDirectPrintHint(const QString& printerName) {
    // The printer name replaces the "Direct print" tooltip set at construction.
    directPrint_->setToolTip(printerName);
}

void TopPanel::showAutoScan(bool on) {
    // On gives unchecked, the same reversal that the clicked handler uses.
    autoScan_->setChecked(!on);
}

void TopPanel::shutAutoScan() {
    // setChecked does not emit clicked, so neither this method nor showAutoScan sends
    // autoScanToggled.
    autoScan_->setChecked(false);
    autoScan_->setEnabled(false);
}

QHBoxLayout* TopPanel::buildAddressRow() {
    auto* label = new QLabel(QStringLiteral("Address"), this);
    auto* clear = flatButton(QStringLiteral("Clear address bar"), QStringLiteral("SpeedButton35"),
                             QStyle::SP_LineEditClearButton, this);
    address_ = new QComboBox(this);
    address_->setObjectName(QStringLiteral("ComboBox3"));
    address_->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the list, and with no completer nothing
    // is offered while typing. The list changes only through showAddresses.
    address_->setInsertPolicy(QComboBox::NoInsert);
    address_->setCompleter(nullptr);
    address_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setBuddy(address_);
    connect(clear, &QToolButton::clicked, this, &TopPanel::clearAddress);
    connect(address_, &QComboBox::editTextChanged, this, &TopPanel::addressEdited);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(clear);
    row->addWidget(address_, 1);
    return row;
}

QString TopPanel::address() const {
    // The edit text, which may be a path that was typed but is not in the list.
    return address_->currentText();
}

void TopPanel::showAddress(const QString& address) {
    // Blocked so that setting the text from code does not report addressEdited.
    const QSignalBlocker blocker(address_);
    address_->setEditText(address);
}

QStringList TopPanel::addresses() const {
    QStringList entries;
    for (int i = 0; i < address_->count(); ++i)
        entries << address_->itemText(i);
    return entries;
}

void TopPanel::showAddresses(const QStringList& entries) {
    const QSignalBlocker blocker(address_);
    // The edited text is saved first because clear() empties it; a typed path stays in the box
    // while the list beneath it is replaced.
    const QString text = address_->currentText();
    address_->clear();
    address_->addItems(entries);
    // Index -1 keeps the first new entry from being selected into the edit field before the saved
    // text is put back.
    address_->setCurrentIndex(-1);
    address_->setEditText(text);
}

void TopPanel::clearAddress() {
    // Not blocked, so addressEdited reports the empty text; focus then goes to the box so a new
    // address can be typed.
    address_->clearEditText();
    address_->setFocus();
}

}  // namespace kestrix::ui
