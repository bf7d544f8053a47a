/*
 * Builds the information window from three titled groups of grid rows and fills them anew on each
 * setValues call. Each group is a QGridLayout inside a QGroupBox, created by `group` and emptied
 * by `clear`. The values come from InformationValues, and their object names are numbered from one
 * within each group. Clickable values copy their shown text to the clipboard.
 */
#include "ui/info/InformationWindow.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/QtText.h"
#include "ui/info/ClickableLabel.h"

namespace kestrix::ui {

namespace {

QGridLayout* group(const QString& title, QVBoxLayout* into, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    // Column 2 takes the spare width, so the labels and values stay together on the left.
    grid->setColumnStretch(2, 1);
    into->addWidget(box);
    return grid;
}

// Deletes the widgets along with the layout items; the group box and its grid are kept.
void clear(QGridLayout* grid) {
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QLabel* plainValue(const std::string& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(toShownLine(text), parent);
    label->setObjectName(name);
    return label;
}

// A value the user can take with a click.
QLabel* copyableValue(const std::string& text, const QString& name, QWidget* parent) {
    auto* label = new ClickableLabel(toShownLine(text), parent);
    label->setObjectName(name);
    // The label is the connection's context object, so the connection ends when clear deletes the
    // label; the text copied is the label's shown text.
    QObject::connect(label, &ClickableLabel::clicked, label,
                     [label] { QGuiApplication::clipboard()->setText(label->text()); });
    return label;
}

void addValues(QGridLayout* grid, const std::vector<InfoValue>& values, const QString& prefix,
               QWidget* parent) {
    int row = 0;
    for (const InfoValue& v : values) {
        grid->addWidget(new QLabel(toQString(v.label), parent), row, 0);
        // The value spans columns 1 and 2, since these groups have no column of names; the second
        // environment value, for example, is named EnvValue2.
        grid->addWidget(copyableValue(v.value, prefix + QString::number(row + 1), parent), row, 1,
                        1, 2);
        ++row;
    }
}

}  // namespace

InformationWindow::InformationWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InformationWindow"));
    setWindowTitle(QStringLiteral("Kestrix - Information"));
    auto* layout = new QVBoxLayout(this);
    items_ = group(QStringLiteral(" Item list "), layout, this);
    environment_ = group(QStringLiteral(" Program "), layout, this);
    libraries_ = group(QStringLiteral(" Windows libraries "), layout, this);
    layout->addWidget(
        new QLabel(QStringLiteral("Click a filename to copy it to the clipboard"), this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void InformationWindow::setValues(const InformationValues& values) {
    // All three grids are emptied first, so a reopened window shows only the new values.
    for (QGridLayout* grid : {items_, environment_, libraries_})
        clear(grid);
    int row = 0;
    for (const ItemFigure& figure : values.items) {
        const QString number = QString::number(row + 1);
        items_->addWidget(new QLabel(toQString(figure.label), this), row, 0);
        items_->addWidget(plainValue(figure.value, QStringLiteral("ItemValue") + number, this), row,
                          1);
        // Only rows that have a name get the third column. ItemName numbers follow the row, so
        // they can skip: a first row without a name gives ItemName2 as the first one.
        if (figure.name) {
            items_->addWidget(
                copyableValue(*figure.name, QStringLiteral("ItemName") + number, this), row, 2);
        }
        ++row;
    }
    addValues(environment_, values.environment, QStringLiteral("EnvValue"), this);
    addValues(libraries_, values.libraries, QStringLiteral("LibValue"), this);
    // The window is resized to fit the rebuilt groups.
    adjustSize();
}

}  // namespace kestrix::ui
