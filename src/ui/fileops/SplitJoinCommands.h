#pragma once

#include <QObject>

#include "ui/WindowContext.h"

class QAction;

namespace kestrix::ui {

class SplitJoinDialog;

// "Split / Join" (the Items menu's Join2, the item list's context menu's Join3): two or more
// selected lines are joined, one is split, in the "Join / Split" dialog (TForm15). Afterwards the
// summary goes to the status bar and the log, and the folder is listed again so that the new
// files show. The dialog runs behind the window's guard, so no scan or batch starts meanwhile.
class SplitJoinCommands : public QObject {
    Q_OBJECT

public:
    explicit SplitJoinCommands(const WindowContext& context);
    ~SplitJoinCommands() override;

    QAction* splitJoinAction() const { return splitJoin_; }
    QAction* splitJoinContextAction() const { return splitJoinContext_; }

    // The dialog lives as long as the window.
    void createDialogs();
    // A scan or a batch runs: Split / Join waits for its end.
    void setRunActive(bool active);

    // JoinSelectedItems
    void joinSelectedItems();

signals:
    // The "Dir *.*" listing of the current folder is to run (SpeedButton14Click).
    void listingRequested();

private:
    // Shows the dialog for the selected lines; returns the number of files it was opened for.
    int showDialog();

    WindowContext context_;
    QAction* splitJoin_ = nullptr;
    QAction* splitJoinContext_ = nullptr;
    SplitJoinDialog* dialog_ = nullptr;
    bool runActive_ = false;
};

}  // namespace kestrix::ui
