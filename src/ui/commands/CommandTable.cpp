/*
 * Holds one static table of Items, Edit and View commands and uses it to fill menus with actions
 * owned by other objects, found by object name. fill adds one menu's rows, while fillContextMenu
 * adds the Items rows that have a context name. add sets each action's caption, shortcut and
 * shortcut context once and records its enabling rule. updateEnabling then enables each recorded
 * action from the item list's selected count and the run state. It runs whenever a filled menu is
 * about to show and on each setRunActive call.
 */
#include "ui/commands/CommandTable.h"

#include <QAction>
#include <QMenu>

#include "core/scan/ItemList.h"

namespace kestrix::ui {

// For example, OneSelected with 2 lines selected gives false, and AnySelected with 0 gives false.
bool isEnabledFor(Enabling rule, std::size_t selectedLines) {
    switch (rule) {
        case Enabling::Always:
            return true;
        case Enabling::OneSelected:
            return selectedLines == 1;
        case Enabling::AnySelected:
            return selectedLines > 0;
    }
    // Reached only for a value outside the enum, which counts as enabled.
    return true;
}

namespace {

// An empty key combination; add sets no shortcut for it, so the action keeps whatever it already
// had.
constexpr QKeyCombination NoKey{};
constexpr auto Items = CommandMenu::Items;
constexpr auto One = Enabling::OneSelected;
constexpr auto Any = Enabling::AnySelected;
constexpr auto Always = Enabling::Always;
constexpr unsigned GroupStart = CommandRow::GroupStart;

// A command built later joins its menus with a row here.
const std::vector<CommandRow> Rows{
    {Items, "Goto2", "Goto3", "Goto...", NoKey, One},
    {Items, "Bookmark2", "", "Bookmark directory", Qt::CTRL | Qt::SHIFT | Qt::Key_B, One},
    {Items, "Open2", "Open3", "Open", Qt::CTRL | Qt::Key_O, One},
    {Items, "Openwith2", "Openwith3", "Open with...", NoKey, One},
    {Items, "Viewtext2", "Viewtext3", "(pre)View as text", NoKey, One},
    {Items, "Print2", "Print3", "Print selected items", Qt::CTRL | Qt::Key_P, Any},
    {Items, "Find1", "", "Find", Qt::CTRL | Qt::Key_F, Always, GroupStart},
    {Items, "SelectAll2", "SelectAll3", "Select All", Qt::CTRL | Qt::Key_A, Always, GroupStart},
    {Items, "SelectNone2", "SelectNone3", "Select None", Qt::CTRL | Qt::Key_N, Always},
    {Items, "Invertselection1", "Invertselection2", "Invert selection", Qt::CTRL | Qt::Key_I, Any},
    {Items, "Sort2", "Sort3", "Sort", Qt::CTRL | Qt::Key_S, Always},
    {Items, "moveentryUp1", "moveentryUp2", "move entry Up", Qt::ALT | Qt::Key_U, One},
    {Items, "moveentryDown1", "moveentryDown2", "move entry Down", Qt::ALT | Qt::Key_D, One},
    {Items, "Clear1", "Clear3", "Clear", NoKey, Always},
    {Items, "Copyto2", "Copyto3", "Copy", Qt::CTRL | Qt::Key_C, Any,
     GroupStart | CommandRow::KeyShownOnly},
    {Items, "Moveto2", "Moveto3", "Move", Qt::CTRL | Qt::Key_M, Any},
    {Items, "Rename2", "Rename3", "Rename", Qt::CTRL | Qt::Key_R, Any},
    {Items, "Attrib2", "Attrib3", "Attrib", Qt::CTRL | Qt::Key_T, Any},
    {Items, "Empty1", "Empty2", "Empty", NoKey, Any},
    {Items, "Delete2", "Delete3", "Delete", Qt::CTRL | Qt::Key_D, Any},
    {Items, "Purge2", "Purge3", "Purge", Qt::CTRL | Qt::SHIFT | Qt::Key_D, Any},
    {Items, "Join2", "Join3", "Split / Join", NoKey, Any, GroupStart},
    {Items, "CRC322", "CRC321", "CRC32", NoKey, Any},
    {Items, "MD52", "MD53", "MD5", NoKey, Any},
    {Items, "SHA2562", "SHA2561", "SHA256", NoKey, Any},
    {Items, "Play1", "Playselected1", "Play", NoKey, Any},
    {Items, "Excludefromitemlist2", "Excludefromitemlist3", "Remove from item list", NoKey, Any,
     GroupStart},
    {Items, "AddfiletoFilelist3", "AddfilestoFilelist1", "Add file to Files list",
     Qt::CTRL | Qt::SHIFT | Qt::Key_L, Any, 0, "Add files to File list"},
    {Items, "copyFilename2", "copyFilename3", "Filename to clipboard",
     Qt::CTRL | Qt::SHIFT | Qt::Key_F, Any},
    {Items, "copyPath2", "CopyPath3", "Path to clipboard", Qt::CTRL | Qt::SHIFT | Qt::Key_P, Any},
    {Items, "Totals2", "Totals3", "File info...", Qt::ALT | Qt::Key_F, Any, GroupStart},

    // By the focused control.
    {CommandMenu::Edit, "Cut1", nullptr, "Cut", Qt::CTRL | Qt::Key_X, Always},
    {CommandMenu::Edit, "Copy3", nullptr, "Copy", Qt::CTRL | Qt::Key_C, Always},
    {CommandMenu::Edit, "Paste2", nullptr, "Paste", Qt::CTRL | Qt::Key_V, Always},

    {CommandMenu::View, "ShowHints1", nullptr, "Show Hints", Qt::CTRL | Qt::ALT | Qt::Key_H, Always},
    {CommandMenu::View, "ShowRename1", nullptr, "Show Rename", Qt::CTRL | Qt::ALT | Qt::Key_R,
     Always},
    {CommandMenu::View, "ShowProgress1", nullptr, "Show Progress", Qt::CTRL | Qt::ALT | Qt::Key_O,
     Always},
    {CommandMenu::View, "ShowPreview1", nullptr, "Show Preview", Qt::CTRL | Qt::ALT | Qt::Key_V,
     Always},
    {CommandMenu::View, "Refresh3", nullptr, "Refresh", Qt::CTRL | Qt::Key_F5, Always, GroupStart},
    {CommandMenu::View, "Resetwindowsize1", nullptr, "Reset windowsize", NoKey, Always},
};

}  // namespace

// Returns the one static table. Its rows live for the whole run, so row pointers handed out by
// findCommandRow stay valid.
const std::vector<CommandRow>& commandRows() {
    return Rows;
}

// An empty name must not match, because rows such as Bookmark2 and Find1 have an empty contextName
// that an unnamed action would otherwise equal.
const CommandRow* findCommandRow(const QString& objectName) {
    if (objectName.isEmpty())
        return nullptr;
    for (const CommandRow& row : Rows) {
        if (objectName == QLatin1String(row.name) ||
            (row.contextName != nullptr && objectName == QLatin1String(row.contextName))) {
            return &row;
        }
    }
    return nullptr;
}

CommandTable::CommandTable(const ItemList& items, QObject* parent)
    : QObject(parent), items_(items) {}

void CommandTable::fill(QMenu* menu, CommandMenu which, const QObject& owner) {
    for (const CommandRow& row : Rows) {
        if (row.menu != which)
            continue;
        // Rows whose action the owner does not have are skipped, so the table can list commands
        // that do not exist yet.
        if (auto* action = owner.findChild<QAction*>(QLatin1String(row.name)))
            add(menu, action, row, false);
    }
    // The enabling is refreshed before every show of this menu, and once right away.
    connect(menu, &QMenu::aboutToShow, this, &CommandTable::updateEnabling);
    updateEnabling();
}

void CommandTable::fillContextMenu(QMenu* menu, const QObject& owner) {
    for (const CommandRow& row : Rows) {
        if (row.menu != CommandMenu::Items || row.contextName == nullptr)
            continue;
        // A nullptr contextName keeps a row out of the context menu. An empty one puts the main
        // action itself there, as with Bookmark2 and Find1. Any other value names a separate
        // action, as Goto3 does for Goto2.
        const bool own = *row.contextName != '\0';
        const char* name = own ? row.contextName : row.name;
        if (auto* action = owner.findChild<QAction*>(QLatin1String(name)))
            add(menu, action, row, own);
    }
    connect(menu, &QMenu::aboutToShow, this, &CommandTable::updateEnabling);
    updateEnabling();
}

void CommandTable::add(QMenu* menu, QAction* action, const CommandRow& row, bool inContext) {
    // A group start adds a separator only when the menu already has entries, so no menu begins
    // with a separator.
    if ((row.flags & CommandRow::GroupStart) != 0 && !menu->actions().isEmpty())
        menu->addSeparator();
    menu->addAction(action);
    for (const Entry& entry : entries_) {
        if (entry.action == action)
            return;  // an entry both menus show is dressed once, as the main menu's
    }
    // The context caption is used only for an action of the context menu's own. For example,
    // AddfilestoFilelist1 reads "Add files to File list" while AddfiletoFilelist3 reads "Add file
    // to Files list".
    const char* caption =
        inContext && row.contextCaption != nullptr ? row.contextCaption : row.caption;
    action->setText(QString::fromLatin1(caption));
    if (row.shortcut != QKeyCombination()) {
        action->setShortcut(QKeySequence(row.shortcut));
        // Shown with its key, it takes the key only while its own menu has the focus.
        if (inContext || (row.flags & CommandRow::KeyShownOnly) != 0)
            action->setShortcutContext(Qt::WidgetShortcut);
    }
    // Each action is recorded once, with the enabling rule of the row that first dressed it.
    entries_.push_back({action, row.enabling});
}

void CommandTable::setRunActive(bool active) {
    // Called when a scan or batch starts or ends, so the menus follow at once without waiting to
    // be shown.
    runActive_ = active;
    updateEnabling();
}

void CommandTable::updateEnabling() {
    // The selected count is read afresh on each update.
    const std::size_t selected = items_.selectedCount();
    for (const Entry& entry : entries_) {
        // While a run is active, only Always entries stay enabled. For example, Delete with 3
        // lines selected is disabled during a scan, while Find stays enabled.
        const bool needsLines = entry.enabling != Enabling::Always;
        entry.action->setEnabled(isEnabledFor(entry.enabling, selected) &&
                                 !(needsLines && runActive_));
    }
}

}  // namespace kestrix::ui
