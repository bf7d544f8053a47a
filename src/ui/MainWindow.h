#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/DateTime.h"
#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/config/Startup.h"
#include "core/log/ActivityLog.h"
#include "core/scan/ItemList.h"
#include "core/scan/ScanCriteria.h"
#include "core/scan/ScanDriver.h"
#include "ui/DialogRunner.h"
#include "ui/WindowContext.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;

namespace kestrix::ui {

class BookmarkCommands;
class DirCommands;
class CommandTable;
class ConfigCommands;
class EditCommands;
class ItemCommands;
class CriteriaPanel;
class LeftPane;
class ListCommands;
class ListPages;
class LogCommands;
class NavCommands;
class OutputCommands;
class PrintCommands;
class PreferencesCommands;
class PreviewCommands;
class RenameBar;
class ChecksumCommands;
class CopyMoveCommands;
class FileOpsCommands;
class HelpCommands;
class InfoCommands;
class RenameCommands;
class SplitJoinCommands;
class ScanButtons;
class TopPanel;
class TrayIcon;

// The main window (TForm1): address bar, criteria tabs, scan commands, item list and log. It is
// the user interface the core talks through: message boxes, the status bar, the busy cursor and
// the event processing that lets Stop and Esc reach a running scan. The commands of each
// subsystem live in a command class of their own (ui/<subsystem>/), which the window composes
// and whose actions it places in its menus.
class MainWindow : public QMainWindow, public UserInterface, private CommandHost {
    Q_OBJECT

public:
    // Every modal dialog of the window and its commands is shown through `dialogs`; without one
    // (the program), each is shown to the user.
    MainWindow(FileSystem& fs, const Clock& clock, DialogRunner* dialogs = nullptr,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's start-up (FormCreate): reads the command line `args` (the program path
    // first), settles where the program's files are (`env`), reads the settings file and shows
    // what it holds, and sets the start folder. Called once, before the window shows.
    void startUp(const std::vector<std::string>& args, const ProgramEnvironment& env);
    // Ended by SIGTERM (the desktop at logout), SIGHUP or SIGINT, the window closes as Alt+F4
    // closes it: settings, histories and the log are saved.
    void closeOnTerminationSignals();
    // The dialogs that live as long as the window, created in their order.
    void createDialogs();

    SessionState& state() { return state_; }
    ScanCriteria& criteria() { return criteria_; }
    ItemList& items() { return items_; }
    ActivityLog& activityLog() { return log_; }
    ScanDriver& scanDriver() { return driver_; }

    // CommandHost
    void setSelectedDir(const std::string& dir) override;
    bool changeTreeDirectory(const std::string& dir) override;
    bool runActive() const override;

    // For headless runs: message boxes take these answers in turn instead of being shown, and
    // once the queue is empty every box gets its safest answer (No, Cancel or OK).
    void setNextAnswers(std::deque<Answer> answers);
    // The texts of the boxes answered that way, in order.
    const QStringList& answeredMessages() const { return answeredMessages_; }
    // For headless runs: whether the desktop has a notification area to minimize into. Empty
    // asks the platform.
    void setSystemTrayCheck(std::function<bool()> check) { systemTrayCheck_ = std::move(check); }

    // UserInterface
    Answer ask(MessageKind kind, const std::string& text, Buttons buttons) override;
    void showMessage(MessageKind kind, const std::string& text) override;
    void setStatus(const std::string& text) override;
    std::string status() const override { return status_; }
    void setProgress(long long done, long long total) override;
    void setBusy(bool busy) override;
    void processEvents() override;

    // "Reset windowsize": the window, its panels and the Copy / Move dialog take their first
    // sizes.
    void resetWindowSize();

signals:
    // Shut-down has run and the window is closing: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStatusBar();
    QWidget* buildRightPanel();
    void composeCommands();
    void buildMenus();
    void buildItemsPopup();
    void connectKeys();
    void followSelection();

    // Layout rules (MainWindowLayout.cpp)
    void connectLayoutRules();
    void splitterMoved(int position);
    void leftTabClicked(int index);

    // Controls to state
    void criteriaEdited();
    bool useAddress();

    // Scan commands (SpeedButton21Click, ComboBox1KeyPress, ScanExtButton, SpeedButton14Click,
    // SpeedButton16Click, F3 and F4)
    void scanClick();
    void argumentEntered();
    void customScan(int n);
    void dirAllClick();
    void stopClick();
    void startScanKey();
    void runScan(bool replacesList, const std::function<void()>& command) override;
    void runBatch(const std::function<void()>& command) override;
    void runGuarded(const std::function<void()>& command);
    void setRunActive(bool active);
    void afterScan();
    void applyListWidth();
    void focusAfterScan();
    void focusScanComboOnScanTab() override;

    // "-sf": the Items menu and the check box "Append " shut.
    void enterScanToFileMode();
    // Asked to close while a scan runs or by a signal: the scan stops and nothing more is asked.
    void requestClose();

    // The notification area
    bool systemTrayAvailable() const;
    void minimizeToTray();
    void restoreFromTray();

    void listBox1Click();
    void showStatus();
    Answer messageBox(MessageKind kind, const std::string& text, Buttons buttons);

    FileSystem& fs_;
    const Clock& clock_;
    ModalDialogRunner modalDialogs_;
    DialogRunner& dialogs_;
    SessionState state_;
    ScanCriteria criteria_;
    ItemList items_;
    ActivityLog log_;
    ScanDriver driver_;
    // What every command class is handed.
    WindowContext context_;

    TopPanel* topPanel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    LeftPane* leftPane_ = nullptr;
    CriteriaPanel* criteriaPanel_ = nullptr;
    ScanButtons* scanButtons_ = nullptr;
    ListPages* listPages_ = nullptr;
    RenameBar* renameBar_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QAction* scanAction_ = nullptr;
    QMenu* itemsMenu_ = nullptr;
    QMenu* itemsPopup_ = nullptr;  // the item list's context menu
    CommandTable* commandTable_ = nullptr;
    TrayIcon* trayIcon_ = nullptr;

    // The command classes, children of the window (so that its menus and findChild reach their
    // actions) but owned here, so that they go before the core objects they work on.
    std::unique_ptr<LogCommands> logCommands_;
    std::unique_ptr<OutputCommands> outputCommands_;
    std::unique_ptr<ConfigCommands> configCommands_;
    std::unique_ptr<NavCommands> navCommands_;
    std::unique_ptr<RenameCommands> renameCommands_;
    std::unique_ptr<ChecksumCommands> checksumCommands_;
    std::unique_ptr<FileOpsCommands> fileOpsCommands_;
    std::unique_ptr<CopyMoveCommands> copyMoveCommands_;
    std::unique_ptr<SplitJoinCommands> splitJoinCommands_;
    std::unique_ptr<ListCommands> listCommands_;
    std::unique_ptr<BookmarkCommands> bookmarkCommands_;
    std::unique_ptr<PrintCommands> printCommands_;
    std::unique_ptr<DirCommands> dirCommands_;
    std::unique_ptr<PreferencesCommands> preferencesCommands_;
    std::unique_ptr<InfoCommands> infoCommands_;
    std::unique_ptr<HelpCommands> helpCommands_;
    std::unique_ptr<ItemCommands> itemCommands_;
    std::unique_ptr<EditCommands> editCommands_;
    std::unique_ptr<PreviewCommands> previewCommands_;

    std::string status_;
    QElapsedTimer statusShown_;
    bool running_ = false;  // a scan or a batch
    bool busy_ = false;
    bool closeRequested_ = false;
    bool scripted_ = false;
    std::deque<Answer> nextAnswers_;
    QStringList answeredMessages_;
    std::function<bool()> systemTrayCheck_;
};

}  // namespace kestrix::ui
