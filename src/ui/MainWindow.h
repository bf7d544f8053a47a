#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DateTime.h"
#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/config/ConfigTargets.h"
#include "core/config/ConfirmOptions.h"
#include "core/config/SavedHistories.h"
#include "core/config/SessionState.h"
#include "core/config/Startup.h"
#include "core/config/WindowSettings.h"
#include "core/log/ActivityLog.h"
#include "core/log/LogFile.h"
#include "core/scan/ItemList.h"
#include "core/scan/OutputFile.h"
#include "core/scan/ScanCriteria.h"
#include "core/scan/ScanDriver.h"

class QAction;
class QLabel;
class QListView;
class QMenu;
class QProgressBar;
class QSplitter;
class QTabWidget;

namespace kestrix::ui {

class ActivityLogModel;
class CriteriaPanel;
class ItemListModel;
class ItemListView;
class SaveAsDialog;
class ScanButtons;
class TopPanel;
class TrayIcon;

// The main window (TForm1): address bar, criteria tabs, scan commands, item list and log. It is
// the user interface the core talks through: message boxes, the status bar, the busy cursor and
// the event processing that lets Stop and Esc reach a running scan.
class MainWindow : public QMainWindow, public UserInterface {
    Q_OBJECT

public:
    MainWindow(FileSystem& fs, const Clock& clock, QWidget* parent = nullptr);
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

    // The scan's start directory (a path or "This PC"), also shown in the address bar.
    void setSelectedDir(const std::string& dir);
    bool scanRunning() const;

    // For headless runs: message boxes take these answers in turn instead of being shown, and
    // once the queue is empty every box gets its safest answer (No, Cancel or OK).
    void setNextAnswers(std::deque<Answer> answers);
    // The texts of the boxes answered that way, in order.
    const QStringList& answeredMessages() const { return answeredMessages_; }

    // For headless runs: the window's own dialogs give these results instead of being shown.
    // A function left empty shows its dialog.
    struct DialogScript {
        // "Save as...": sets the output options in the state; false is Cancel.
        std::function<bool(SessionState&)> saveAs;
        // The save-file dialog of "Save log": the chosen file, or nothing for Cancel.
        ChooseLogFile saveLog;
        // The input box of "Find" (caption, prompt): the text entered, or nothing for Cancel.
        std::function<std::optional<QString>(const QString&, const QString&)> inputText;
    };
    void setDialogScript(DialogScript script) { dialogScript_ = std::move(script); }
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

signals:
    // Shut-down has run and the window is closing: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void showLogSwitches();
    QWidget* buildRightPanel();
    QTabWidget* buildListPages();
    void connectKeys();

    // Controls to state
    void criteriaEdited();
    void browseDirectories();
    bool useAddress();

    // Scan commands (SpeedButton21Click, ComboBox1KeyPress, ScanExtButton, SpeedButton14Click,
    // SpeedButton16Click, F3 and F4)
    void scanClick();
    void argumentEntered();
    void customScan(int n);
    void dirAllClick();
    void stopClick();
    void startScanKey();
    void runScan(bool replacesList, const std::function<void()>& command);
    void setScanRunning(bool running);
    void afterScan();
    void applyListWidth();
    void focusAfterScan();
    void focusScanComboOnScanTab();

    // File commands (ScantoFile1Click, SpeedButton3Click) and the "Save as..." dialog they ask
    void giveFileNamesStartValues();
    void scanToFileClick();
    void saveItemListClick();
    bool chooseOutputFile();

    // Log tab commands (Find1Click, Deleteselected1Click, Clearlog1Click, Savelog1Click)
    void buildLogMenu();
    void findClick();
    void deleteSelectedClick();
    void clearLogClick();
    void saveLogClick();
    std::optional<std::string> chooseLogFile(const std::string& current);
    std::optional<QString> inputText(const QString& caption, const QString& prompt);
    std::vector<std::size_t> logSelection() const;
    void showLogSelection(const std::vector<std::size_t>& rows);

    // Start-up, "Reset selection criteria" (Reset1Click) and shut-down (FormCloseQuery)
    ConfigTargets configTargets();
    ConfigContext configContext();
    void centreOnScreen();
    void noteWindowSettings();
    void applyWindowSettings();
    void showSettings();
    void applyUserFont();
    void enterScanToFileMode();
    void applyStyle();
    void resetSelectionCriteria();
    void shutDown();

    // The notification area
    bool systemTrayAvailable() const;
    void minimizeToTray();
    void restoreFromTray();

    void listBox1Click();
    void showStatus();
    Answer messageBox(MessageKind kind, const std::string& text, Buttons buttons);

    FileSystem& fs_;
    const Clock& clock_;
    SessionState state_;
    ScanCriteria criteria_;
    ItemList items_;
    ActivityLog log_;
    OutputFile output_;
    ScanDriver driver_;

    TopPanel* topPanel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    CriteriaPanel* criteriaPanel_ = nullptr;
    ScanButtons* scanButtons_ = nullptr;
    QTabWidget* listPages_ = nullptr;
    ItemListModel* itemModel_ = nullptr;
    ItemListView* listBox1_ = nullptr;
    ActivityLogModel* logModel_ = nullptr;
    QListView* listBox2_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QAction* scanAction_ = nullptr;
    QAction* scanToFileAction_ = nullptr;
    QAction* findAction_ = nullptr;
    QMenu* logMenu_ = nullptr;
    SaveAsDialog* saveAsDialog_ = nullptr;
    QAction* logStopwatchAction_ = nullptr;
    QAction* logAllAction_ = nullptr;
    QMenu* itemsMenu_ = nullptr;
    QAction* resetAction_ = nullptr;
    TrayIcon* trayIcon_ = nullptr;

    // The settings read into and written from the window alone.
    ConfirmOptions confirm_;
    WindowSettings windowSettings_;
    SavedHistories histories_;
    // The left pane and the preview pane are not built yet: their sizes pass from the settings
    // file through to the next shut-down unchanged.
    int leftPaneWidth_ = 241;
    int previewHeight_ = 181;

    std::string status_;
    QElapsedTimer statusShown_;
    bool scanning_ = false;
    bool busy_ = false;
    bool closeRequested_ = false;
    bool scripted_ = false;
    std::deque<Answer> nextAnswers_;
    QStringList answeredMessages_;
    DialogScript dialogScript_;
    std::function<bool()> systemTrayCheck_;
};

}  // namespace kestrix::ui
