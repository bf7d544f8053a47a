#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/WindowContext.h"

class QAction;
class QMenu;

namespace kestrix::ui {

class ListPages;

// The activity log's commands: "Find" (Ctrl+F; in the Items menu and the log's context menu, it
// searches whichever list shows), the log's context menu (LogPopupMenu) with "Delete selected",
// "Clear log" and "Save log", and the Options menu's switches "Log Stopwatch" and "Log all
// commands".
class LogCommands : public QObject {
    Q_OBJECT

public:
    LogCommands(const WindowContext& context, ListPages& lists);

    QAction* findAction() const { return find_; }
    QAction* stopwatchAction() const { return stopwatch_; }
    QAction* logAllAction() const { return logAll_; }

    // The switches show the log's settings (after start-up or a reset has read them).
    void showSwitches();
    // "Print log" takes its place in the log's context menu, before "Save log".
    void addPrintLogAction(QAction* action);

private:
    void buildLogMenu();

    // Find1Click, Deleteselected1Click, Clearlog1Click, Savelog1Click
    void find();
    void deleteSelected();
    void clearLog();
    void saveLog();

    std::optional<QString> askFindText(const QString& caption);
    std::optional<std::string> chooseLogFile(const std::string& current);
    std::vector<std::size_t> logSelection() const;
    void showLogSelection(const std::vector<std::size_t>& rows);

    WindowContext context_;
    ListPages& lists_;
    QAction* find_ = nullptr;
    QAction* stopwatch_ = nullptr;
    QAction* logAll_ = nullptr;
    QMenu* logMenu_ = nullptr;
    QAction* saveLog_ = nullptr;
};

}  // namespace kestrix::ui
