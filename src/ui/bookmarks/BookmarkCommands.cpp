/*
 * Builds the Bookmarks menu and two free-standing "Bookmark directory" actions, and keeps the menu
 * entries after the separator in step with the shared bookmarks vector. Adding a bookmark goes
 * through bookmarkDirectory with the FavouritesSize limit, after which showBookmarks rebuilds
 * those entries. Managing opens a BookmarksDialog that is created once and fed a fresh copy of the
 * list each time. The edited list replaces the vector only on OK, and the dialog's geometry is
 * copied into SessionState whenever it finishes. Each bookmark entry asks the host to move the
 * tree to its folder.
 */
#include "ui/bookmarks/BookmarkCommands.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include "core/base/Text.h"
#include "core/config/Bookmarks.h"
#include "core/scan/ItemEntry.h"
#include "ui/DialogRunner.h"
#include "ui/bookmarks/BookmarksDialog.h"

namespace kestrix::ui {

namespace {

// A path as a menu caption: '&' would otherwise mark the next letter as the entry's key.
QString menuCaption(const std::string& path) {
    // decodeName turns the raw path bytes into text by the local file name encoding. Doubling then
    // makes "A&B" read "A&&B", which the menu shows as "A&B".
    QString caption = QFile::decodeName(QByteArray::fromStdString(path));
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

}  // namespace

BookmarkCommands::BookmarkCommands(const WindowContext& context,
                                   std::vector<std::string>& bookmarks)
    : QObject(&context.window), context_(context), bookmarks_(bookmarks) {
    menu_ = new QMenu(QStringLiteral("Bookmarks"), &context.window);
    menu_->setObjectName(QStringLiteral("Bookmarks1"));
    bookmarkCurrent_ = menu_->addAction(QStringLiteral("Bookmark current directory"));
    bookmarkCurrent_->setObjectName(QStringLiteral("Addcurrentdirectory1"));
    bookmarkCurrent_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(bookmarkCurrent_, &QAction::triggered, this,
            &BookmarkCommands::bookmarkCurrentDirectory);
    manage_ = menu_->addAction(QStringLiteral("Manage bookmarks"));
    manage_->setObjectName(QStringLiteral("Organize1"));
    manage_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
    connect(manage_, &QAction::triggered, this, &BookmarkCommands::manageBookmarks);
    separator_ = menu_->addSeparator();

    // These two actions are put into no menu here; other menus take them through the accessors.
    bookmarkItem_ = new QAction(QStringLiteral("Bookmark directory"), this);
    bookmarkItem_->setObjectName(QStringLiteral("Bookmark2"));
    connect(bookmarkItem_, &QAction::triggered, this, &BookmarkCommands::bookmarkFocusedItem);
    bookmarkTree_ = new QAction(QStringLiteral("Bookmark directory"), this);
    bookmarkTree_->setObjectName(QStringLiteral("Bookmarkdirectory1"));
    bookmarkTree_->setProperty("needsFolder", true);
    connect(bookmarkTree_, &QAction::triggered, this, &BookmarkCommands::bookmarkCurrentDirectory);
}

BookmarkCommands::~BookmarkCommands() = default;

void BookmarkCommands::createDialogs() {
    if (dialog_ != nullptr)
        return;
    dialog_ = new BookmarksDialog(context_.dialogs, &context_.window);
    const SessionState& state = context_.state;
    // The saved geometry is used only when window places are saved, the settings file is not
    // skipped, and both sizes are positive; otherwise the dialog keeps its own default size.
    if (state.saveWin && !state.skipIni && state.form10Width > 0 && state.form10Height > 0) {
        dialog_->move(state.form10Left, state.form10Top);
        dialog_->resize(state.form10Width, state.form10Height);
    }
    // finished fires on OK and on Cancel alike, so the place is noted either way.
    connect(dialog_, &QDialog::finished, this, &BookmarkCommands::noteDialogPlace);
}

// The dialog's place as the settings file keeps it, for the next shut-down.
void BookmarkCommands::noteDialogPlace() {
    SessionState& state = context_.state;
    state.form10Left = dialog_->pos().x();
    state.form10Top = dialog_->pos().y();
    state.form10Width = dialog_->width();
    state.form10Height = dialog_->height();
}

void BookmarkCommands::showBookmarks() {
    const QList<QAction*> actions = menu_->actions();
    // The entries after the separator are the bookmarks. The loop walks a copy of the action list,
    // so removing actions does not shift its indices.
    for (qsizetype i = actions.indexOf(separator_) + 1; i < actions.size(); ++i) {
        menu_->removeAction(actions[i]);
        delete actions[i];
    }
    // The menu lists the entries in the vector's order.
    for (const std::string& dir : bookmarks_) {
        QAction* entry = menu_->addAction(menuCaption(dir));
        // N20Click: the tree moves to the bookmark's folder exactly as it was given.
        connect(entry, &QAction::triggered, this,
                [this, dir] { context_.host.changeTreeDirectory(dir); });
    }
}

void BookmarkCommands::bookmark(const std::string& dir) {
    // The menu is rebuilt after every call, whatever bookmarkDirectory did to the vector.
    bookmarkDirectory(bookmarks_, dir, context_.state.favouritesSize, context_.ui, context_.log);
    showBookmarks();
}

void BookmarkCommands::bookmarkCurrentDirectory() {
    bookmark(context_.state.selectedDir);
}

void BookmarkCommands::bookmarkFocusedItem() {
    // A scan may be filling the list: its lines wait for the end of the run.
    if (context_.host.runActive())
        return;
    const ItemList& items = context_.items;
    const std::ptrdiff_t focused = items.focused();
    // A negative index means no line has the focus; an index past the end is treated the same way.
    if (focused < 0 || static_cast<std::size_t>(focused) >= items.size()) {
        context_.ui.setStatus("No item selected for Bookmark");
        return;
    }
    // The file name is read from the focused line as sortOutput directs, and only its directory
    // part is bookmarked.
    const std::string path = getItemListFilename(items.line(static_cast<std::size_t>(focused)),
                                                 context_.state.sortOutput);
    bookmark(std::string(directoryPart(path)));
}

void BookmarkCommands::manageBookmarks() {
    createDialogs();
    // Each run starts from the current vector, so edits made in a cancelled run are gone.
    dialog_->prepare(context_.state.selectedDir, bookmarks_, context_.state.favouritesSize);
    if (context_.dialogs.exec(*dialog_) != QDialog::Accepted)
        return;
    // On OK the shared vector is replaced whole by the dialog's copy, then the menu is rebuilt.
    bookmarks_ = dialog_->bookmarks();
    showBookmarks();
}

}  // namespace kestrix::ui
