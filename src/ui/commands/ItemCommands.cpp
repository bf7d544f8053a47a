/*
 * Carries out the item list's commands on the shared ItemList held in the WindowContext.
 * addCommand gives each command two actions, one for its Items menu entry and one for its
 * context-menu repeat, and both run the same slot; the command table later supplies their
 * captions, shortcuts and enabling. Commands that select, reorder, clear or remove lines first ask
 * listChangeAllowed, which refuses while the host reports a run. Several of them then emit
 * renameBarClearRequested. Goto and Open act on the focused line through focusedPath.
 */
#include "ui/commands/ItemCommands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <optional>
#include <string>

#include "core/base/Text.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemListCommands.h"
#include "platform/ProgramStart.h"
#include "ui/QtText.h"
#include "ui/dialogs/FileChoosers.h"
#include "ui/models/ItemListModel.h"
#include "ui/widgets/ItemListView.h"
#include "ui/widgets/ListPages.h"

namespace kestrix::ui {

ItemCommands::ItemCommands(const WindowContext& context, ListPages& lists)
    : QObject(&context.window), context_(context), lists_(lists) {
    addCommand("Goto2", "Goto3", &ItemCommands::gotoItem);
    addCommand("Open2", "Open3", &ItemCommands::openItem);
    addCommand("Openwith2", "Openwith3", &ItemCommands::openItemWith);
    addCommand("SelectAll2", "SelectAll3", &ItemCommands::selectAll);
    addCommand("SelectNone2", "SelectNone3", &ItemCommands::selectNone);
    addCommand("Invertselection1", "Invertselection2", &ItemCommands::invertSelection);
    addCommand("Sort2", "Sort3", &ItemCommands::sort);
    addCommand("moveentryUp1", "moveentryUp2", &ItemCommands::moveEntryUp);
    addCommand("moveentryDown1", "moveentryDown2", &ItemCommands::moveEntryDown);
    addCommand("Clear1", "Clear3", &ItemCommands::clear);
    addCommand("Excludefromitemlist2", "Excludefromitemlist3", &ItemCommands::removeSelected);
    addCommand("copyFilename2", "copyFilename3", &ItemCommands::copyFilenames);
    addCommand("copyPath2", "CopyPath3", &ItemCommands::copyPaths);
    // The clicked index is dropped: openItem acts on the focused line, and only if that line is
    // also selected.
    connect(lists_.itemView(), &QAbstractItemView::doubleClicked, this, &ItemCommands::openItem);
}

ItemCommands::~ItemCommands() = default;

// The caption, shortcut and enabling come from the window's command table.
void ItemCommands::addCommand(const char* name, const char* contextName,
                              void (ItemCommands::*command)()) {
    // Two separate actions let the menu entry and the context entry carry different captions and
    // shortcut handling.
    for (const char* objectName : {name, contextName}) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(objectName));
        connect(action, &QAction::triggered, this, command);
    }
}

// A running scan or batch works through the list's lines: it is not reordered under it.
bool ItemCommands::listChangeAllowed() const {
    return !context_.host.runActive();
}

std::optional<std::string> ItemCommands::focusedPath(bool selected) const {
    const ItemList& items = context_.items;
    const std::ptrdiff_t focused = items.focused();
    // No focused line (negative) and an index past the end both give nullopt; with 3 lines,
    // focused 3 is rejected.
    if (focused < 0 || static_cast<std::size_t>(focused) >= items.size())
        return std::nullopt;
    const auto line = static_cast<std::size_t>(focused);
    if (selected && !items.isSelected(line))
        return std::nullopt;
    // The path is built from the line using the sortOutput setting, the same setting copyNames
    // passes when it builds clipboard text.
    return getItemListFilename(items.line(line), context_.state.sortOutput);
}

void ItemCommands::gotoItem() {
    const std::optional<std::string> path = focusedPath(false);
    if (!path)
        return;
    // The target folder comes from both the path and its attributes on disk, so a folder entry and
    // a file entry can lead to different folders.
    const std::string folder = gotoFolder(*path, context_.fs.attributes(*path));
    context_.host.changeTreeDirectory(folder);
    context_.log.addLog("Goto=" + folder);
}

void ItemCommands::openItem() {
    const std::optional<std::string> path = focusedPath(true);
    if (!path)
        return;
    // Logged before the attempt, so a failed open still appears in the log.
    context_.log.addLog("Open_File=" + *path);
    if (!openWithAssociatedProgram(*path))
        context_.ui.showMessage(MessageKind::Error, "Path not accessible: " + *path);
}

void ItemCommands::openItemWith() {
    const std::optional<std::string> program =
        chooseProgram(context_.dialogs, &context_.window, context_.state.openWithDir);
    if (!program)
        return;
    // The chooser's folder is remembered as soon as a program is picked, even if no line qualifies
    // or the start fails.
    context_.state.openWithDir = std::string(directoryPart(*program));
    const std::optional<std::string> path = focusedPath(true);
    // Without a focused, selected line the program starts with no arguments and the log shows an
    // empty file part.
    const std::string shown = path ? "\"" + *path + "\"" : std::string();
    context_.log.addLog("Open_File=" + shown + " Program=" + *program);
    std::vector<std::string> arguments;
    if (path)
        arguments.push_back(*path);
    if (!startDetachedProgram(*program, arguments))
        context_.ui.showMessage(MessageKind::Error, "Path not accessible: " + *program);
}

void ItemCommands::selectAll() {
    // Unlike Select None, Select All does nothing unless the item view itself has the focus.
    if (!lists_.itemView()->hasFocus() || !listChangeAllowed())
        return;
    context_.ui.setBusy(true);
    context_.items.selectAll(true);
    emit renameBarClearRequested();
    context_.ui.setBusy(false);
}

void ItemCommands::selectNone() {
    if (!listChangeAllowed())
        return;
    context_.ui.setBusy(true);
    context_.items.selectAll(false);
    emit renameBarClearRequested();
    context_.ui.setBusy(false);
}

void ItemCommands::invertSelection() {
    if (!listChangeAllowed())
        return;
    kestrix::invertSelection(context_.items);
    emit renameBarClearRequested();
}

void ItemCommands::sort() {
    if (!listChangeAllowed())
        return;
    sortItems(context_.items);
    emit renameBarClearRequested();
}

void ItemCommands::moveEntryUp() {
    if (listChangeAllowed())
        kestrix::moveEntryUp(context_.items);
}

void ItemCommands::moveEntryDown() {
    if (listChangeAllowed())
        kestrix::moveEntryDown(context_.items);
}

void ItemCommands::clear() {
    if (!listChangeAllowed())
        return;
    context_.items.clear();
    emit renameBarClearRequested();
    clearSizeStatistics(context_.state.stats);
    ItemListView* view = lists_.itemView();
    // The width record and the horizontal extent restart from the view's current width, so no
    // scroll range is left over from the cleared lines.
    context_.state.maxListWidth = view->width();
    view->setHorizontalExtent(0);
    context_.ui.setStatus("Items list cleared");
}

void ItemCommands::removeSelected() {
    if (listChangeAllowed())
        context_.items.removeSelected();
}

void ItemCommands::copyFilenames() {
    copyNames(false);
}

void ItemCommands::copyPaths() {
    copyNames(true);
}

void ItemCommands::copyNames(bool paths) {
    const ClipboardNames names =
        namesForClipboard(context_.items, context_.state.sortOutput, paths);
    // Empty text means nothing was selected; only the status bar changes and the clipboard keeps
    // its old content.
    if (names.text.empty()) {
        context_.ui.setStatus("Nothing selected for Copy");
        return;
    }
    // Entries that did not fit are reported as a count, and the clipboard still receives the text
    // that did fit.
    if (names.notCopied > 0) {
        context_.ui.showMessage(
            MessageKind::Information,
            "Last " + std::to_string(names.notCopied) + " items not copied to clipboard");
    }
    QGuiApplication::clipboard()->setText(toQString(names.text));
}

}  // namespace kestrix::ui
