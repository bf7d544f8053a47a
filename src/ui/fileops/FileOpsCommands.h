#pragma once

#include <QObject>
#include <vector>

#include "core/config/ConfirmOptions.h"
#include "core/fileops/DeleteRun.h"
#include "core/fileops/FileOpsEnvironment.h"
#include "ui/WindowContext.h"

class QAction;

namespace kestrix::ui {

class AttribDialog;
class ListPages;

// The file operations on the selected lines: "Delete" to the trash (Delete2, Delete3, the
// "Delete" button, F8 and Del in the item list), "Purge" for good (Purge2, Purge3, F9,
// Shift+Del in the item list), "Attrib" through "Set Attribute(s)" (Attrib2, Attrib3; TForm9)
// and "Empty" (Empty1, Empty2), each behind the window's guard, with the Options menu's
// confirmation check marks for them.
class FileOpsCommands : public QObject {
    Q_OBJECT

public:
    FileOpsCommands(const WindowContext& context, ConfirmOptions& confirm, ListPages& lists);
    ~FileOpsCommands() override;

    // The Items menu's entries, then the context menu's: Delete, Purge, Attrib, Empty.
    std::vector<QAction*> menuActions() const { return {delete_, purge_, attrib_, empty_}; }
    std::vector<QAction*> contextActions() const {
        return {deleteContext_, purgeContext_, attribContext_, emptyContext_};
    }
    // The Options menu's check marks: Confirm Delete file, Confirm Delete directory, Confirm
    // Purge file, Confirm Attrib file(s), Confirm Empty file(s).
    std::vector<QAction*> confirmActions() const {
        return {confirmDelete_, confirmDeleteDirectory_, confirmPurge_, confirmAttrib_,
                confirmEmpty_};
    }

    void createDialogs();
    // A scan or a batch runs: no file operation starts until it is over.
    void setRunActive(bool active);
    // The settings were read: the check marks show them.
    void showSettings();

    // DeleteSelectedItems, without and with PurgeMode.
    void deleteSelectedItems(DeleteMode mode);
    void attribSelectedItems();
    void emptySelectedItems();

protected:
    // The item list's keys: Del deletes to the trash, Shift+Del purges.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The folder tree is to read its folders again (Refresh1Click).
    void treeRefreshRequested();
    // The rename bar's field is emptied after a run.
    void renameBarClearRequested();
    // After Delete or Purge the newly focused entry is shown in the preview (ViewFile).
    void focusedEntryViewRequested();

private:
    FileOpsEnvironment environment();
    // Shows the remembered top line and focus once a run has removed lines.
    void showPlace(std::size_t topLine);

    WindowContext context_;
    ConfirmOptions& confirm_;
    ListPages& lists_;
    QAction* delete_ = nullptr;
    QAction* deleteContext_ = nullptr;
    QAction* purge_ = nullptr;
    QAction* purgeContext_ = nullptr;
    QAction* attrib_ = nullptr;
    QAction* attribContext_ = nullptr;
    QAction* empty_ = nullptr;
    QAction* emptyContext_ = nullptr;
    QAction* confirmDelete_ = nullptr;
    QAction* confirmDeleteDirectory_ = nullptr;
    QAction* confirmPurge_ = nullptr;
    QAction* confirmAttrib_ = nullptr;
    QAction* confirmEmpty_ = nullptr;
    AttribDialog* attribDialog_ = nullptr;
    bool runActive_ = false;
};

}  // namespace kestrix::ui
