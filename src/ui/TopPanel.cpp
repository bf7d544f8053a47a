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
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addLayout(buildToolRow());
    layout->addLayout(buildAddressRow());
}

QHBoxLayout* TopPanel::buildToolRow() {
    auto* browse =
        flatButton(QStringLiteral("Browse directories"), QStringLiteral("BrowseDirectoriesButton"),
                   QStyle::SP_DirOpenIcon, this);
    auto* save = flatButton(QStringLiteral("Save item list to file"),
                            QStringLiteral("SpeedButton3"), QStyle::SP_DialogSaveButton, this);
    auto* exit = flatButton(QStringLiteral("Exit (Alt+F4)"), QStringLiteral("ExitButton"),
                            QStyle::SP_DialogCloseButton, this);
    connect(browse, &QToolButton::clicked, this, &TopPanel::browseClicked);
    connect(save, &QToolButton::clicked, this, &TopPanel::saveItemListClicked);
    connect(exit, &QToolButton::clicked, this, &TopPanel::exitClicked);
    auto* row = new QHBoxLayout;
    row->addWidget(browse);
    row->addWidget(save);
    row->addStretch();
    row->addWidget(exit);
    return row;
}

QHBoxLayout* TopPanel::buildAddressRow() {
    auto* label = new QLabel(QStringLiteral("Address"), this);
    auto* clear = flatButton(QStringLiteral("Clear address bar"), QStringLiteral("SpeedButton35"),
                             QStyle::SP_LineEditClearButton, this);
    address_ = new QComboBox(this);
    address_->setObjectName(QStringLiteral("ComboBox3"));
    address_->setEditable(true);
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
    return address_->currentText();
}

void TopPanel::showAddress(const QString& address) {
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
    const QString text = address_->currentText();
    address_->clear();
    address_->addItems(entries);
    address_->setCurrentIndex(-1);
    address_->setEditText(text);
}

void TopPanel::clearAddress() {
    address_->clearEditText();
    address_->setFocus();
}

}  // namespace kestrix::ui
