#pragma once

#include <QObject>

class QComboBox;
class QWidget;

namespace kestrix::ui {

// The Edit menu's Cut (Cut1), Copy (Copy3) and Paste (Paste2), which act on the control that
// has the focus: in the scan argument box and the address bar, the selected text or, with
// nothing selected, the whole text, through a clipboard text of at most 1,048,576 characters;
// in the item list Copy starts the Copy batch of the selected entries; in any other text field
// (the rename field, a text view) the field's own cut, copy and paste.
class EditCommands : public QObject {
    Q_OBJECT

public:
    EditCommands(QWidget& window, QComboBox& scanBox, QComboBox& addressBar, QWidget& itemList);

    void cut();
    void copy();
    void paste();

signals:
    // Copy with the item list focused.
    void copyItemsRequested();

private:
    // The scan box or address bar holding the focus, nullptr when neither does.
    QComboBox* focusedBox() const;
    bool runOwnSlot(const char* slot) const;

    QWidget& window_;
    QComboBox& scanBox_;
    QComboBox& addressBar_;
    QWidget& itemList_;
};

}  // namespace kestrix::ui
