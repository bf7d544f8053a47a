#pragma once

#include <QObject>

#include "core/scan/OutputFile.h"
#include "core/scan/ScanDriver.h"
#include "ui/WindowContext.h"

class QAction;

namespace kestrix::ui {

class ListPages;
class SaveAsDialog;

// The scan output file's commands: "Save item list to file" (the File menu's "&Save", Alt+S, and
// the toolbar button) and "Scan to File", and the "Save as..." dialog (TForm2) both of them ask.
// Scans to a file, "-sf" ones included, write through the output file this class holds.
class OutputCommands : public QObject {
    Q_OBJECT

public:
    OutputCommands(const WindowContext& context, ListPages& lists, ScanDriver& driver);

    QAction* scanToFileAction() const { return scanToFile_; }
    QAction* saveAction() const { return save_; }

    // "Save as..." lives as long as the window, created with its other long-lived dialogs.
    void createDialogs();
    // A scan runs: no second one starts from here.
    void setRunActive(bool active);

    // SpeedButton3Click: every line of the list goes to the chosen file.
    void saveItemList();

private:
    void scanToFile();
    bool chooseOutputFile();
    std::string windowCaption() const;

    WindowContext context_;
    ListPages& lists_;
    ScanDriver& driver_;
    OutputFile output_;
    QAction* scanToFile_ = nullptr;
    QAction* save_ = nullptr;
    SaveAsDialog* saveAsDialog_ = nullptr;
};

}  // namespace kestrix::ui
