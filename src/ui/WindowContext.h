#pragma once

#include <functional>
#include <string>

#include "core/base/DateTime.h"
#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/scan/ItemList.h"
#include "core/scan/ScanCriteria.h"

class QWidget;

namespace kestrix::ui {

class DialogRunner;

// What a command class may ask of the main window that composes it: the window's own runs and
// focus, which no command class owns.
class CommandHost {
public:
    virtual ~CommandHost() = default;

    // A scan or a batch runs: a command that would change the list or the files it works on
    // waits for its end.
    virtual bool runActive() const = 0;
    // Runs a scan command from the address bar's folder, with every way of starting another scan
    // or a batch shut until it is over. `replacesList`: the hits take the list's place rather
    // than join it, so its scroll width starts afresh.
    virtual void runScan(bool replacesList, const std::function<void()>& command) = 0;
    // Runs a batch command (a rename, a copy...) behind the same guard: nothing runs while
    // another scan or batch runs, and no scan or batch starts until it is over.
    virtual void runBatch(const std::function<void()>& command) = 0;
    // The scan's start directory (a path or "This PC"), shown in the address bar too.
    virtual void setSelectedDir(const std::string& dir) = 0;
    // Moves the directory tree to `dir` (a folder path or "This PC") and selects it, which makes
    // it the start folder and runs what a change of folder runs; false when the folder could not
    // be found in the tree (it then stands at "This PC").
    virtual bool changeTreeDirectory(const std::string& dir) = 0;
    // With the "Tree" and "Scan" tabs showing, the scan combo takes the focus (after a save).
    virtual void focusScanComboOnScanTab() = 0;
};

// What the main window hands each of its command classes: the core objects the commands work
// on, the two seams to the user, and the window itself.
struct WindowContext {
    SessionState& state;
    ScanCriteria& criteria;
    ItemList& items;
    ActivityLog& log;
    FileSystem& fs;
    const Clock& clock;
    UserInterface& ui;      // questions, messages, status, progress, busy cursor, events
    DialogRunner& dialogs;  // every modal dialog a command shows
    QWidget& window;        // the parent of the commands' menus and dialogs
    CommandHost& host;
};

}  // namespace kestrix::ui
