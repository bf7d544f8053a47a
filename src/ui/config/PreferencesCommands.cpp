/*
 * Builds the Configuration action, the Show Hints and Show Progress toggles and the Theme menu,
 * and routes the configuration dialog's buttons into the settings code. showConfiguration fills
 * the dialog from ConfigCommands' targets, runs it modally, and after acceptance shows the
 * settings again and sets the item list's sorting. While the dialog is open, applyClicked and the
 * clear buttons each fetch fresh targets and a fresh context from ConfigCommands and work on the
 * dialog's current values. The toggles write straight into the shared SessionState, and
 * showSettings copies that state back onto the check marks. createDialogs must run first, because
 * showConfiguration returns at once while there is no dialog.
 */
#include "ui/config/PreferencesCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QMenu>
#include <QWidget>

#include "core/config/ActivateSettings.h"
#include "core/config/ClearHistories.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"
#include "ui/Themes.h"
#include "ui/TopPanel.h"
#include "ui/config/ConfigCommands.h"
#include "ui/config/ConfigDialog.h"
#include "ui/config/WindowLook.h"

namespace kestrix::ui {

PreferencesCommands::PreferencesCommands(const WindowContext& context, ConfigCommands& config,
                                         TopPanel& top)
    : QObject(&context.window), context_(context), config_(config), top_(top) {
    // The HintSwitch is a child of this object, so its application-wide tool-tip filter stays
    // installed as long as this object lives.
    hints_ = new HintSwitch(this);
    configuration_ = new QAction(QStringLiteral("&Configuration"), this);
    configuration_->setObjectName(QStringLiteral("Preferences1"));
    configuration_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    connect(configuration_, &QAction::triggered, this, &PreferencesCommands::showConfiguration);
    // The menu action and the top panel's button lead to the same slot, so the run-active and
    // missing-dialog checks cover both.
    connect(&top_, &TopPanel::configurationClicked, this, &PreferencesCommands::showConfiguration);

    showHints_ = addToggle(QStringLiteral("Show Hints"), QStringLiteral("ShowHints1"),
                           QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
    // The new check state is stored before setShowHints runs, because setShowHints reads the state
    // and not the action.
    connect(showHints_, &QAction::triggered, this, [this](bool checked) {
        context_.state.showHints = checked;
        setShowHints();
    });
    showProgress_ = addToggle(QStringLiteral("Show Progress"), QStringLiteral("ShowProgress1"),
                              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
    connect(showProgress_, &QAction::triggered, this,
            [this](bool checked) { context_.state.showProgress = checked; });
    buildThemeMenu();
}

PreferencesCommands::~PreferencesCommands() = default;

QAction* PreferencesCommands::addToggle(const QString& caption, const QString& name,
                                        const QKeySequence& key) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setShortcut(key);
    return action;
}

void PreferencesCommands::buildThemeMenu() {
    themeMenu_ = new QMenu(QStringLiteral("Theme"), &context_.window);
    themeMenu_->setObjectName(QStringLiteral("Theme1"));
    themes_ = new QActionGroup(this);
    // The group is exclusive: checking one theme unchecks the others, so at most one mark shows.
    themes_->setExclusive(true);
    // Each caption doubles as the theme name: showActiveTheme compares it with activeTheme(), and
    // themeChosen passes it to setTheme, so a caption must match a theme name exactly.
    for (const auto& [caption, name] :
         {std::pair{QStringLiteral("Cobalt XEMedia"), QStringLiteral("CobaltXEMedia1")},
          std::pair{QStringLiteral("Charcoal Dark Slate"), QStringLiteral("CharcoalDarkSlate1")},
          std::pair{QStringLiteral("Windows"), QStringLiteral("Windows1")}}) {
        QAction* action = themeMenu_->addAction(caption);
        action->setObjectName(name);
        action->setCheckable(true);
        themes_->addAction(action);
    }
    connect(themes_, &QActionGroup::triggered, this, &PreferencesCommands::themeChosen);
    // Start-up sets the style after the menus are built.
    connect(themeMenu_, &QMenu::aboutToShow, this, &PreferencesCommands::showActiveTheme);
    // Marks whatever style is active now; the aboutToShow connection marks it again later, after
    // start-up has set the style.
    showActiveTheme();
}

// An unknown name cannot be chosen here: the menu offers only the styles there are.
void PreferencesCommands::themeChosen(QAction* action) {
    setTheme(action->text());
    // The marks are recomputed from activeTheme() after setTheme rather than left as clicked, so
    // they show the style actually in force.
    showActiveTheme();
    if (context_.log.logAll())
        context_.log.addLog("Style set to: " + toUtf8String(activeTheme()));
}

void PreferencesCommands::showActiveTheme() {
    // If no caption equals the active theme, every item ends up unchecked.
    for (QAction* action : themes_->actions())
        action->setChecked(action->text() == activeTheme());
}

void PreferencesCommands::createDialogs() {
    dialog_ = std::make_unique<ConfigDialog>(context_.state, context_.dialogs, &context_.window);
    connect(dialog_.get(), &ConfigDialog::resetClicked, this, &PreferencesCommands::resetClicked);
    // OK and Save share applyClicked; only Save also writes the settings file.
    connect(dialog_.get(), &ConfigDialog::okClicked, this, [this] { applyClicked(false); });
    connect(dialog_.get(), &ConfigDialog::saveClicked, this, [this] { applyClicked(true); });
    connect(dialog_.get(), &ConfigDialog::clearBookmarksClicked, this,
            &PreferencesCommands::clearBookmarksClicked);
    connect(dialog_.get(), &ConfigDialog::clearAddressesClicked, this,
            &PreferencesCommands::clearAddressesClicked);
    connect(dialog_.get(), &ConfigDialog::clearHistoryClicked, this,
            &PreferencesCommands::clearHistoryClicked);
    connect(dialog_.get(), &ConfigDialog::pathNotAccessible, this, [this](const std::string& path) {
        context_.ui.showMessage(MessageKind::Warning, "Path not accessible: " + path);
    });
    connect(dialog_.get(), &ConfigDialog::helpRequested, this, &PreferencesCommands::helpRequested);
}

void PreferencesCommands::setRunActive(bool active) {
    // The action is disabled during a run; showConfiguration still checks runActive() itself
    // because the top panel's button does not go through this action.
    configuration_->setEnabled(!active);
}

void PreferencesCommands::showConfiguration() {
    if (context_.host.runActive() || !dialog_)
        return;
    SessionState& state = context_.state;
    // The layout from before the dialog is kept so that a changed sort order can be detected after
    // OK or Save.
    const Layout keptSort = state.sortOutput;
    ConfigTargets targets = config_.configTargets();
    dialog_->showValues(readConfigValues(targets));
    // On any result other than Accepted nothing below runs, even when settings were already
    // applied, as after a Save whose file could not be written.
    if (context_.dialogs.exec(*dialog_) != QDialog::Accepted)
        return;
    // A changed sort order makes the current item list obsolete, so clearing is requested before
    // the settings are shown again.
    if (state.sortOutput != keptSort)
        emit itemListClearRequested();
    config_.showSettings();
    context_.items.setSorted(isSortedLayout(state.sortOutput));
}

void PreferencesCommands::showSettings() {
    showHints_->setChecked(context_.state.showHints);
    showProgress_->setChecked(context_.state.showProgress);
    showActiveTheme();
    setShowHints();
}

void PreferencesCommands::setShowHints() {
    // "AllComponents" gives every widget ShowHint 1 or 0; the HintSwitch then drops tool tips
    // wherever it reads 0.
    setProperties(QStringLiteral("AllComponents"), "ShowHint", context_.state.showHints ? 1 : 0);
    // SpeedButton1 is set back to 1 after the blanket call, so its hint shows even with hints off;
    // if it is not found, nothing more happens.
    if (auto* directPrint = context_.window.findChild<QWidget*>(QStringLiteral("SpeedButton1")))
        directPrint->setProperty("ShowHint", 1);
}

void PreferencesCommands::resetClicked() {
    // Reset works on a copy of the dialog's values and shows the reset copy; nothing is applied
    // until OK or Save.
    ConfigValues values = dialog_->values();
    resetConfigValues(values, context_.state, context_.log);
    dialog_->showValues(values);
}

// ActivateSettings, then for "Save" the settings file. Invalid values keep the dialog open, and
// so does a settings file that could not be written (the options are applied all the same).
void PreferencesCommands::applyClicked(bool save) {
    ConfigValues values = dialog_->values();
    ConfigTargets targets = config_.configTargets();
    ConfigContext context = config_.configContext();
    const bool applied =
        activateSettings(values, targets, context, toPathBytes(QDir::currentPath()));
    // The values are shown again whether or not they applied, so any change activateSettings made
    // to them becomes visible.
    dialog_->showValues(values);
    if (!applied)
        return;
    // A failed write returns before accept, so the dialog stays open with the settings already
    // active.
    if (save && saveConfiguration(targets, context) == SaveOutcome::Failed)
        return;
    dialog_->accept();
}

void PreferencesCommands::clearBookmarksClicked() {
    ConfigTargets targets = config_.configTargets();
    ConfigContext context = config_.configContext();
    clearBookmarks(targets, context);
    // Only the Bookmarks menu needs to show the empty list; the dialog's values are not touched.
    emit bookmarksCleared();
}

void PreferencesCommands::clearAddressesClicked() {
    ConfigTargets targets = config_.configTargets();
    ConfigContext context = config_.configContext();
    clearAddresses(targets, context);
    // The top panel's address list is emptied to match what was cleared.
    top_.showAddresses({});
}

void PreferencesCommands::clearHistoryClicked() {
    ConfigValues values = dialog_->values();
    ConfigTargets targets = config_.configTargets();
    ConfigContext context = config_.configContext();
    // The history clear takes the dialog's values and they are shown again afterwards, so it can
    // change fields visible in the dialog.
    clearScanHistory(values, targets, context);
    dialog_->showValues(values);
}

}  // namespace kestrix::ui
