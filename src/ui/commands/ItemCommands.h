#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>

#include "ui/WindowContext.h"

class QAction;

namespace kestrix::ui {

class ListPages;

// The item list's own commands, in the Items menu (objectNames ending in 2 or 1) and repeated
// in the list's context menu: Goto..., Open (and a double-click on a line), Open with...,
// Select All, Select None, Invert selection, Sort, move entry Up / Down, Clear, Remove from item
// list, Filename / Path to clipboard. None of them changes anything on disk; Open and Open
// with... start a program on the focused entry. While a scan or a batch runs, the commands that
// change the list wait for its end.
class ItemCommands : public QObject {
    Q_OBJECT

public:
    ItemCommands(const WindowContext& context, ListPages& lists);
    ~ItemCommands() override;

    void gotoItem();
    void openItem();
    void openItemWith();
    void selectAll();
    void selectNone();
    void invertSelection();
    void sort();
    void moveEntryUp();
    void moveEntryDown();
    void clear();
    void removeSelected();
    void copyFilenames();
    void copyPaths();

signals:
    // Edit1 of the rename bar is cleared (text and hint).
    void renameBarClearRequested();

private:
    void addCommand(const char* name, const char* contextName, void (ItemCommands::*command)());
    bool listChangeAllowed() const;
    // The focused line's full path, when a line is focused (and, with `selected`, selected).
    std::optional<std::string> focusedPath(bool selected) const;
    void copyNames(bool paths);

    WindowContext context_;
    ListPages& lists_;
};

}  // namespace kestrix::ui
