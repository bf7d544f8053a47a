/*
 * Routes the Edit menu's Cut, Copy and Paste to whichever control holds the focus. The constructor
 * makes one action per command, named so the command table can find it, and connects its trigger.
 * Each command first checks the scan box and the address bar: it handles their line edit directly,
 * with clipboard text cut to ClipboardLimit characters. Copy with the item list focused emits
 * copyItemsRequested. Any other focused widget in this window gets its own slot of the same name.
 */
#include "ui/commands/EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

#include "core/scan/ItemListCommands.h"

namespace kestrix::ui {

namespace {

// Converted to qsizetype once so that QString::left can take it directly.
constexpr auto ClipboardLimit = static_cast<qsizetype>(ClipboardCapacity);

QString selectedOrWholeText(const QLineEdit& field) {
    return field.hasSelectedText() ? field.selectedText() : field.text();
}

}  // namespace

EditCommands::EditCommands(QWidget& window, QComboBox& scanBox, QComboBox& addressBar,
                           QWidget& itemList)
    : QObject(&window),
      window_(window),
      scanBox_(scanBox),
      addressBar_(addressBar),
      itemList_(itemList) {
    const std::pair<const char*, void (EditCommands::*)()> commands[] = {
        {"Cut1", &EditCommands::cut},
        {"Copy3", &EditCommands::copy},
        {"Paste2", &EditCommands::paste}};
    for (const auto& [name, command] : commands) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, command);
    }
}

QComboBox* EditCommands::focusedBox() const {
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf matters because the focus usually sits on the combo box's embedded line edit,
    // not on the box itself.
    for (QComboBox* box : {&scanBox_, &addressBar_}) {
        if (focus != nullptr && (focus == box || box->isAncestorOf(focus)))
            return box;
    }
    return nullptr;
}

// A text field's own cut(), copy() or paste(), where the focused control is one.
bool EditCommands::runOwnSlot(const char* slot) const {
    QWidget* focus = QApplication::focusWidget();
    // Only widgets of this window count, and the slot is looked up by its signature, e.g. "cut"
    // becomes "cut()". With no such slot the call returns false.
    if (focus == nullptr || focus->window() != &window_ ||
        focus->metaObject()->indexOfSlot((QByteArray(slot) + "()").constData()) < 0) {
        return false;
    }
    return QMetaObject::invokeMethod(focus, slot);
}

void EditCommands::cut() {
    if (QComboBox* box = focusedBox()) {
        QLineEdit* field = box->lineEdit();
        if (field == nullptr)
            return;
        QGuiApplication::clipboard()->setText(selectedOrWholeText(*field).left(ClipboardLimit));
        // With nothing selected, Cut puts the whole text on the clipboard but deletes nothing.
        if (field->hasSelectedText())
            field->del();
        return;
    }
    runOwnSlot("cut");
}

void EditCommands::copy() {
    if (QComboBox* box = focusedBox()) {
        if (QLineEdit* field = box->lineEdit())
            QGuiApplication::clipboard()->setText(selectedOrWholeText(*field).left(ClipboardLimit));
        return;
    }
    // Only the list widget itself matches; focus on any other widget falls through to runOwnSlot.
    if (QApplication::focusWidget() == &itemList_) {
        emit copyItemsRequested();
        return;
    }
    runOwnSlot("copy");
}

void EditCommands::paste() {
    if (QComboBox* box = focusedBox()) {
        if (QLineEdit* field = box->lineEdit())
            field->insert(QGuiApplication::clipboard()->text().left(ClipboardLimit));
        return;
    }
    runOwnSlot("paste");
}

}  // namespace kestrix::ui
