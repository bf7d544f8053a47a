/*
 * Builds the file-list page: a list view over a FileListModel that reads context_.state.fileList
 * directly, and a context menu whose actions each run one member slot. Every command that needs an
 * entry first asks selectedRow, which checks the view's focus, its selection and the vector's
 * size. Commands that change the vector call model_->refresh afterwards so the view rereads it.
 * Clearing, loading and saving go through the shared list-file functions with a ListFileContext
 * built for each call, and the edit dialog is made once and reused.
 */
#include "ui/lists/FileListPane.h"

#include <QAction>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QUrl>
#include <QVBoxLayout>

#include "core/base/Text.h"
#include "platform/LocaleText.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"
#include "ui/dialogs/FileChoosers.h"
#include "ui/lists/EditListDialog.h"
#include "ui/lists/ListModels.h"

namespace kestrix::ui {

namespace {

QString pathText(const std::string& path) {
    // Paths are kept as bytes; decodeName reads them in the local file-name encoding so that Qt's
    // file APIs get the same file back.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

FileListPane::FileListPane(const WindowContext& context, QVBoxLayout& page, QObject* parent)
    : QObject(parent), context_(context) {
    // The model holds a reference to the vector in state, so the view shows the state as of the
    // last refresh.
    model_ = new FileListModel(context_.state.fileList, this);
    view_ = new QListView;
    view_->setObjectName(QStringLiteral("ListBox4"));
    view_->setToolTip(QStringLiteral("Bookmarked Files"));
    view_->setUniformItemSizes(true);
    view_->setModel(model_);
    // Lets eventFilter see the view's key releases, for Del.
    view_->installEventFilter(this);
    page.addWidget(view_);

    popup_ = new QMenu(view_);
    popup_->setObjectName(QStringLiteral("FilesPopup"));
    addAction("Goto1", QStringLiteral("Goto..."), &FileListPane::gotoDirectory);
    addAction("Open1", QStringLiteral("Open"), &FileListPane::open);
    addAction("Openwith1", QStringLiteral("Open with..."), &FileListPane::openWith);
    popup_->addSeparator();
    addAction("Clearlist1", QStringLiteral("Clear list"), &FileListPane::clear);
    addAction("Loadappendlist1", QStringLiteral("Load (append) list"), &FileListPane::load);
    addAction("Edit3", QStringLiteral("Edit list"), &FileListPane::edit);
    addAction("SaveList1", QStringLiteral("Save list"), &FileListPane::save);
    popup_->addSeparator();
    addAction("Delete1", QStringLiteral("Remove entry"), &FileListPane::removeEntry);

    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped from viewport coordinates to screen coordinates.
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(view_->viewport()->mapToGlobal(at)); });
    connect(view_, &QListView::doubleClicked, this, &FileListPane::open);
}

QAction* FileListPane::addAction(const char* objectName, const QString& caption,
                                 void (FileListPane::*slot)()) {
    // Every action is created in popup_, which lets setRunActive reach each of them through
    // popup_->actions().
    QAction* action = popup_->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void FileListPane::createDialogs() {
    // The dialog is made on first need. edit() also calls this, so the dialog exists even if
    // createDialogs was never called.
    if (editDialog_ == nullptr)
        editDialog_ = new EditListDialog(&context_.window);
}

ListFileContext FileListPane::listContext() {
    // Built anew for each command from the current context; nothing of it is kept between calls.
    return {context_.fs, context_.ui, context_.log, context_.state, fromLocaleEncoding};
}

void FileListPane::refresh() {
    model_->refresh();
}

void FileListPane::setRunActive(bool active) {
    // Disables every menu action while a run is on and enables them all again afterwards; the Del
    // key is checked separately in eventFilter.
    for (QAction* action : popup_->actions())
        action->setEnabled(!active);
}

int FileListPane::selectedRow() const {
    const QModelIndex current = view_->currentIndex();
    // All three tests are needed. An index can be current without being selected, and after the
    // vector shrinks the view's row can point past its end until the model is refreshed. For
    // example, with 3 paths and current row 3 the result is -1.
    if (!current.isValid() || !view_->selectionModel()->isSelected(current) ||
        static_cast<std::size_t>(current.row()) >= context_.state.fileList.size())
        return -1;
    return current.row();
}

// ListBox4KeyUp: Del alone removes the selected entry.
bool FileListPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Shift, Ctrl and Alt count, so a keypad flag on the event does not stop the removal.
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (key->key() == Qt::Key_Delete && held == Qt::NoModifier && !context_.host.runActive()) {
            removeEntry();
            // Consumes the key so the view does not act on it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FileListPane::gotoDirectory() {
    const int row = selectedRow();
    if (row < 0)
        return;
    // The tree gets the entry's folder with a trailing separator, the same form ListCommands uses
    // for directories.
    const std::string dir = withTrailingSeparator(
        std::string(directoryPart(context_.state.fileList[static_cast<std::size_t>(row)])));
    context_.log.addLog("Goto=" + dir);
    context_.host.changeTreeDirectory(dir);
}

void FileListPane::open() {
    const int row = selectedRow();
    if (row < 0)
        return;
    const std::string path = context_.state.fileList[static_cast<std::size_t>(row)];
    context_.log.addLog("Open_File=" + path);
    // openUrl leaves the choice of program to the desktop. A false return means the request could
    // not be handed over, and only a warning follows.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(pathText(path))))
        context_.ui.showMessage(MessageKind::Warning, "Path not accessible: " + path);
}

void FileListPane::openWith() {
    // The program is chosen before the row is checked.
    const std::optional<std::string> program =
        chooseProgram(context_.dialogs, &context_.window, context_.state.openWithDir);
    if (!program)
        return;
    // The program's folder is remembered as the next starting folder even when no entry is
    // selected and nothing is run.
    context_.state.openWithDir = std::string(directoryPart(*program));
    const int row = selectedRow();
    if (row < 0)
        return;
    const std::string path = context_.state.fileList[static_cast<std::size_t>(row)];
    context_.log.addLog("Open_File=\"" + path + "\" Program=" + *program);
    // The path is the program's one argument as it is: no shell, no quoting to get wrong.
    if (!QProcess::startDetached(pathText(*program), {pathText(path)}))
        context_.ui.showMessage(MessageKind::Warning, "Path not accessible: " + *program);
}

void FileListPane::clear() {
    ListFileContext lists = listContext();
    clearList(ListKind::Files, lists);
    // The model is reset after the list changes so its rows match the vector again.
    model_->refresh();
}

void FileListPane::load() {
    const std::optional<std::string> chosen =
        chooseListToLoad(context_.dialogs, &context_.window, context_.state.fileListName);
    if (!chosen)
        return;
    ListFileContext lists = listContext();
    // The view is refreshed afterwards, since loading may have changed the vector.
    loadListFile(ListKind::Files, *chosen, lists);
    model_->refresh();
}

void FileListPane::edit() {
    createDialogs();
    // The dialog works on its own copy of the list; state changes only on OK.
    editDialog_->setEntries(context_.state.fileList);
    if (context_.dialogs.exec(*editDialog_) != QDialog::Accepted)
        return;
    // On OK the whole list is replaced by the edited lines, with unchanged ones keeping their
    // bytes.
    context_.state.fileList = editDialog_->entries();
    model_->refresh();
}

void FileListPane::save() {
    const std::optional<std::string> chosen =
        chooseListToSave(context_.dialogs, &context_.window, context_.state.fileListName);
    ListFileContext lists = listContext();
    saveListAs(ListKind::Files, chosen, lists);
}

void FileListPane::removeEntry() {
    const int row = selectedRow();
    if (row < 0)
        return;
    // selectedRow has already checked that row lies inside the vector, so the erase stays in
    // range.
    context_.state.fileList.erase(context_.state.fileList.begin() + row);
    model_->refresh();
}

}  // namespace kestrix::ui
