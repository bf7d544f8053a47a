#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <cstddef>
#include <vector>

class QAction;
class QMenu;

namespace kestrix {
class ItemList;
}

namespace kestrix::ui {

// When a command of the Items menu or the item list's context menu may run, by the number of
// selected lines.
enum class Enabling {
    Always,       // never shut (Find, Select All, Select None, Sort, Clear...)
    OneSelected,  // exactly one line: commands on the focused entry (Goto..., Open...)
    AnySelected,  // one or more lines: the batch commands
};

bool isEnabledFor(Enabling rule, std::size_t selectedLines);

// The menus the table fills.
enum class CommandMenu { Items, Edit, View };

// One command of the window's menus: its menu, the objectName of its entry there and of its
// repeat in the item list's context menu (none: the context menu shows the same entry), its
// caption, shortcut and enabling.
struct CommandRow {
    enum Flags : unsigned {
        GroupStart = 1,  // a separator comes before it
        // The entry shows its shortcut, but another entry takes the key (Items > Copy shows
        // Ctrl+C, which Edit > Copy dispatches by the focused control).
        KeyShownOnly = 2,
    };

    CommandMenu menu;
    const char* name;
    const char* contextName;  // nullptr: not in the context menu; "": the same entry
    const char* caption;
    QKeyCombination shortcut;
    Enabling enabling;
    unsigned flags = 0;
    const char* contextCaption = nullptr;  // where it differs from the caption
};

// Every row, each menu's in its order.
const std::vector<CommandRow>& commandRows();
// The row whose entry or context-menu entry is named `objectName`, nullptr when none is.
const CommandRow* findCommandRow(const QString& objectName);

// The window's menus reach their commands through this table. Each command class makes its
// actions (the objectName of a row and what a trigger runs); the table puts the actions of a
// menu's rows in it, in the rows' order, with the row's caption, shortcut and enabling. A row
// whose action no class has made yet is left out. The enabling is evaluated on the number of
// selected lines each time one of the menus opens and whenever the selection changes (so that a
// shortcut reaches only what the menu would offer); while a scan or a batch runs every command
// that needs a selected line is shut.
class CommandTable : public QObject {
    Q_OBJECT

public:
    CommandTable(const ItemList& items, QObject* parent);

    // Fills `menu` with the actions of `which`'s rows found among `owner`'s descendants; the
    // context menu takes the rows' context entries, whose shortcuts are shown while the main
    // menu's entries take the keys.
    void fill(QMenu* menu, CommandMenu which, const QObject& owner);
    void fillContextMenu(QMenu* menu, const QObject& owner);
    void setRunActive(bool active);
    void updateEnabling();

private:
    void add(QMenu* menu, QAction* action, const CommandRow& row, bool inContext);

    struct Entry {
        QAction* action;
        Enabling enabling;
    };

    const ItemList& items_;
    std::vector<Entry> entries_;
    bool runActive_ = false;
};

}  // namespace kestrix::ui
