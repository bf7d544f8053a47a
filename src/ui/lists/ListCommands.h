#pragma once

#include <QObject>
#include <memory>

#include "ui/WindowContext.h"

class QAction;

namespace kestrix::ui {

class CheckedListPane;
class FileListPane;
class LeftPane;
class ListPages;

// The include list ("List" tab), the skip list ("Skip" tab) and the file list ("Files" page),
// each with its context menu; "Add file to Files list" (Ctrl+Shift+L, the Items menu's
// AddfiletoFilelist3) and "Add files to File list" (the item list's context menu); and "Add to
// List" / "Add to Skip" for the directory tree's context menu. The tab captions ">List" /
// ">Skip" follow the lists' sizes.
class ListCommands : public QObject {
    Q_OBJECT

public:
    ListCommands(const WindowContext& context, LeftPane& leftPane, ListPages& pages);
    ~ListCommands() override;

    QAction* addFileAction() const { return addFile_; }
    QAction* addFilesContextAction() const { return addFilesContext_; }
    // For the tree's context menu; each carries needsFolder = true (it needs a folder, not
    // "This PC", selected).
    QAction* addToListAction() const { return addToList_; }
    QAction* addToSkipAction() const { return addToSkip_; }

    // The "Edit" dialog lives as long as the window.
    void createDialogs();
    // The lists have been read anew (start-up, reset): the panes and captions show them.
    void showLists();
    // A scan or a batch runs: the lists stay as they are until it is over.
    void setRunActive(bool active);

private:
    void showListSizes();
    void addSelectedFiles();
    void addSelectedDir(CheckedListPane& pane);

    WindowContext context_;
    LeftPane& leftPane_;
    std::unique_ptr<CheckedListPane> includePane_;
    std::unique_ptr<CheckedListPane> skipPane_;
    std::unique_ptr<FileListPane> filePane_;
    QAction* addFile_ = nullptr;
    QAction* addFilesContext_ = nullptr;
    QAction* addToList_ = nullptr;
    QAction* addToSkip_ = nullptr;
};

}  // namespace kestrix::ui
