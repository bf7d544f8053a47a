#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "ui/WindowContext.h"

class QAction;
class QActionGroup;
class QMenu;

namespace kestrix::ui {

class ConfigCommands;
class ConfigDialog;
class HintSwitch;
class TopPanel;

// The configuration dialog (Preferences1Click) and the view options: Options › "&Configuration"
// (Alt+C) and the toolbar's "Configuration"; View › "Show Hints" and "Show Progress"; the style
// menu View › "Theme". The settings themselves (targets, the showing of what they hold) belong
// to ConfigCommands; this class changes them through the dialog and the menus.
class PreferencesCommands : public QObject {
    Q_OBJECT

public:
    PreferencesCommands(const WindowContext& context, ConfigCommands& config, TopPanel& top);
    ~PreferencesCommands() override;

    QAction* configurationAction() const { return configuration_; }
    QAction* showHintsAction() const { return showHints_; }
    QAction* showProgressAction() const { return showProgress_; }
    QMenu* themeMenu() const { return themeMenu_; }

    // TForm4, in the forms' order.
    void createDialogs();
    void setRunActive(bool active);

public slots:
    // Preferences1Click (also F11): shows the dialog; after "OK" or "Save" the window follows
    // what was applied.
    void showConfiguration();
    // The view check marks follow the state (start-up, reset, after the dialog).
    void showSettings();
    // SetShowHints: hints on every control as `ShowHints` says; the direct-print button keeps
    // its hint (the printer's name) in any case.
    void setShowHints();

signals:
    // The dialog's Help button.
    void helpRequested(int topic);
    // The sort order changed: the item list must be cleared (the item-list command "Clear").
    void itemListClearRequested();
    // "Clear" of the bookmarks: the Bookmarks menu shows the empty list.
    void bookmarksCleared();

private:
    QAction* addToggle(const QString& caption, const QString& name, const QKeySequence& key);
    void buildThemeMenu();
    void themeChosen(QAction* action);
    void showActiveTheme();

    void resetClicked();
    void applyClicked(bool save);
    void clearBookmarksClicked();
    void clearAddressesClicked();
    void clearHistoryClicked();

    WindowContext context_;
    ConfigCommands& config_;
    TopPanel& top_;
    std::unique_ptr<ConfigDialog> dialog_;
    HintSwitch* hints_ = nullptr;
    QAction* configuration_ = nullptr;
    QAction* showHints_ = nullptr;
    QAction* showProgress_ = nullptr;
    QMenu* themeMenu_ = nullptr;
    QActionGroup* themes_ = nullptr;
};

}  // namespace kestrix::ui
