#pragma once

#include <QObject>
#include <string>

#include "core/config/SavedHistories.h"
#include "core/config/WindowSettings.h"
#include "core/nav/DirectoryHistory.h"
#include "core/nav/DirectoryTree.h"
#include "ui/WindowContext.h"

class QAction;
class QMenu;

namespace kestrix::ui {

class LeftPane;
class TopPanel;
class TreePane;

// The directory tree's commands: the tree on the "Tree" page and what selecting, opening and
// closing its nodes do (TreeView1Change runs ScanChangedDir, which records the folder and, with
// AutoScan on, scans it); Refresh (Refresh1 of the tree's menu, Refresh3 of the View menu with
// Ctrl+F5, and F2), "Expand all", "Collapse all" and "Directory to clipboard"; the tree's context
// menu PopupMenu1; the navigation buttons of the top panel (Previous, Next, Up one level, Root,
// Browse), "Toggle AutoScan", and the address bar.
//
// Other subsystems add their folder commands to the tree's menu; an action there that carries
// the property "needsFolder" = true is enabled exactly while a folder (not "This PC") is
// selected.
class NavCommands : public QObject {
    Q_OBJECT

public:
    // `window` holds the "System" and "Hidden" switches as the settings file keeps them;
    // `histories` the address bar's list.
    NavCommands(const WindowContext& context, LeftPane& leftPane, TopPanel& top,
                WindowSettings& window, SavedHistories& histories);
    ~NavCommands() override;

    DirectoryTree& tree() { return tree_; }
    DirectoryHistory& history() { return history_; }
    QMenu* treeMenu() const { return treeMenu_; }
    QAction* refreshAction() const { return refresh1_; }
    QAction* refreshViewAction() const { return refresh3_; }
    QAction* expandAllAction() const { return expandAll_; }
    QAction* collapseAllAction() const { return collapseAll_; }
    QAction* copyDirectoryAction() const { return copyDirectory_; }

    // ChangeTreeDirectory, for every command that moves the tree.
    bool changeTreeDirectory(const std::string& dir);
    // Start-up's initial folder: the tree is built at "This PC" without the change handling,
    // then moved to the start folder with it (which scans it when AutoScan is on).
    void moveToInitialDirectory();
    // Refresh1Click from a command (F2, the menus, a rename of folders).
    void refresh();
    // The settings have been read (start-up, reset): switches, AutoScan and the address list
    // follow them.
    void showSettings();
    // "-sf": the toolbar toggle is released and shut.
    void enterScanToFileMode();
    // Enables the tree menu's actions that need a folder.
    void updateEnabling();
    // ScanChangedDir, for a command that changed the selected folder on disk.
    void scanChangedDir();

signals:
    // AutoScan: the Scan button's command is to run on the selected folder.
    void scanRequested();
    // A change of folder stops the preview.
    void previewStopRequested();

private:
    void buildTreeMenu();
    void connectPanels();
    bool treeFree();

    // What the user does to the tree and the panels
    void nodeClicked(TreeNode* node);
    void nodeOpened(TreeNode* node);
    void nodeClosed(TreeNode* node);
    void switchClicked(bool showSystem, bool showHidden);
    void expandAllClick();
    void collapseAllClick();
    void copyDirectoryClick();
    void browseDirectories();
    void rootDirectory();
    void upOneLevel();
    void previousDirectory();
    void nextDirectory();
    void autoScanToggled(bool on);
    std::string addressFolder(const QString& text) const;
    void addressChosen(int index);
    void addressEntered();
    void showAddresses();

    bool eventFilter(QObject* watched, QEvent* event) override;

    WindowContext context_;
    LeftPane& leftPane_;
    TopPanel& top_;
    WindowSettings& window_;
    SavedHistories& histories_;
    DirectoryTree tree_;
    DirectoryHistory history_;
    TreePane* pane_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    QAction* refresh1_ = nullptr;
    QAction* refresh3_ = nullptr;
    QAction* expandAll_ = nullptr;
    QAction* collapseAll_ = nullptr;
    QAction* copyDirectory_ = nullptr;
};

}  // namespace kestrix::ui
