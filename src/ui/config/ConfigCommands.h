#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "core/config/ConfigTargets.h"
#include "core/config/ConfirmOptions.h"
#include "core/config/SavedHistories.h"
#include "core/config/Startup.h"
#include "core/config/WindowSettings.h"
#include "ui/WindowContext.h"

class QAction;
class QSplitter;

namespace kestrix::ui {

class CriteriaPanel;
class ListPages;
class RenameBar;
class TopPanel;

// The window's start-up (FormCreate), shut-down (FormCloseQuery) and "Reset selection criteria"
// (Reset1Click, Options menu). The core reads the command line and the settings file into the
// window's state and writes them back at the end; this class shows what the state holds in the
// window's panels, and notes the window's place, panes and style for the settings file.
class ConfigCommands : public QObject {
    Q_OBJECT

public:
    // The parts of the window that show settings.
    struct Panels {
        TopPanel& top;
        CriteriaPanel& criteria;
        ListPages& lists;
        RenameBar& renameBar;
        QSplitter& splitter;  // the left pane and the right one
    };

    ConfigCommands(const WindowContext& context, const Panels& panels);

    QAction* resetAction() const { return reset_; }
    // The Options menu's confirmation check marks, as the settings file keeps them; the
    // commands whose runs they govern show and change them.
    ConfirmOptions& confirmOptions() { return confirm_; }
    // The bookmarks, as the settings file keeps them: the Bookmarks menu shows and changes them.
    std::vector<std::string>& bookmarks() { return histories_.bookmarks; }
    // What the settings file keeps for the window alone, and the short lists: the commands
    // that show them (the tree's switches, the address list) read and change them here.
    WindowSettings& windowSettings() { return windowSettings_; }
    SavedHistories& histories() { return histories_; }

    // Reads the command line `args` (the program path first), settles where the program's files
    // are (`env`), reads the settings file and shows what it holds, and sets the start folder.
    void startUp(const std::vector<std::string>& args, const ProgramEnvironment& env);
    // Saves what is kept between runs: settings, histories and, when so set, the log.
    void shutDown();
    // A scan runs: the settings stay as they are until it is over.
    void setRunActive(bool active);
    // The preview pane's height, kept as Split2 at the next shut-down.
    void setPreviewHeight(int height) { previewHeight_ = height; }

    // What the settings are read into and written from, and what that work goes through.
    ConfigTargets configTargets();
    ConfigContext configContext();
    // The window shows what the settings hold (after start-up, a reset, the configuration
    // dialog): the criteria, the scan box, the address list, the rename mode and the user font
    // here; the other command classes on settingsShown.
    void showSettings();
    // SetNewFonts with the user font (also for dialogs made after start-up).
    void applyUserFont();

signals:
    // The settings have been shown anew (start-up, reset): parts of the window that other
    // command classes own show theirs.
    void settingsShown();
    // "-sf": the core has made the list unsorted and cleared "Append "; the window shuts what
    // does not apply in that mode.
    void scanToFileModeEntered();
    // The defaults are set and the settings read: the tree moves to the start folder (and,
    // with AutoScan on, scans it).
    void initialDirectoryRequested();

private:
    void giveFileNamesStartValues();
    // The include, skip and file lists from their files (start-up and reset).
    void loadLists();
    void centreOnScreen();
    void noteWindowSettings();
    void applyWindowSettings();
    void applyLeftPaneWidth();
    void applyStyle();
    void resetSelectionCriteria();

    WindowContext context_;
    Panels panels_;
    QAction* reset_ = nullptr;

    // The settings read into and written from the window alone.
    ConfirmOptions confirm_;
    WindowSettings windowSettings_;
    SavedHistories histories_;
    int leftPaneWidth_ = 241;
    // The preview pane's height: read from the settings file, then told by the pane.
    int previewHeight_ = 181;
};

}  // namespace kestrix::ui
