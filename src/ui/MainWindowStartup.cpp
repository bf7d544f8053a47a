// The main window's start-up (FormCreate), the dialogs created after it, and "Reset selection
// criteria": the core reads the command line and the settings file into the window's state;
// the window then shows what the state holds.
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>

#include "core/config/SetDefaults.h"
#include "platform/LocaleText.h"
#include "ui/CriteriaPanel.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/Themes.h"
#include "ui/TopPanel.h"
#include "ui/dialogs/SaveAsDialog.h"
#include "ui/widgets/ItemListView.h"

namespace kestrix::ui {

namespace {

QString pathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

ConfigTargets MainWindow::configTargets() {
    return {state_, criteria_, confirm_, windowSettings_, histories_, items_};
}

ConfigContext MainWindow::configContext() {
    return {fs_, log_, *this, clock_, fromLocaleEncoding};
}

void MainWindow::startUp(const std::vector<std::string>& args, const ProgramEnvironment& env) {
    // The window's own place, panes and font are what the settings file falls back to.
    centreOnScreen();
    noteWindowSettings();
    windowSettings_.themeName = toUtf8String(activeTheme());
    state_.userFont.name = toUtf8String(font().family());
    state_.userFont.pointSize = std::max(0, font().pointSize());

    ConfigTargets targets = configTargets();
    ConfigContext context = configContext();
    kestrix::startUp(args, env, targets, context);
    setWindowTitle(toQString(mainWindowCaption(state_)));

    // The criteria open on "Scan", the lists on "Items", and the scan box takes the keys.
    criteriaPanel_->setCurrentIndex(0);
    listPages_->setCurrentWidget(listBox1_);
    criteriaPanel_->scanCombo()->setFocus();

    if (windowSettings_.applyGeometry)
        applyWindowSettings();
    state_.saveHeight = previewHeight_ > 25 ? previewHeight_ : 181;
    showSettings();
    if (state_.scanToFile)
        enterScanToFileMode();

    // There is no directory tree yet, so nothing scans the start folder by itself.
    logInitialScan(state_, log_);
    setSelectedDir(state_.selectedDir);
    applyStyle();
    completeStartup(state_, log_);
}

// "Save as..." comes right after the main window; the other long-lived dialogs follow it in
// their order as they are built.
void MainWindow::createDialogs() {
    if (saveAsDialog_ == nullptr)
        saveAsDialog_ = new SaveAsDialog(state_, this);
}

void MainWindow::centreOnScreen() {
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(shown->availableGeometry().center());
    move(frame.topLeft());
}

// The window's place and size as the settings file keeps them: the frame's top left corner and
// the size inside the frame, which is what move() and resize() take back. A maximized window
// keeps the place it returns to.
void MainWindow::noteWindowSettings() {
    const QRect normal = normalGeometry();
    const QPoint corner = isMaximized() || isFullScreen() ? normal.topLeft() : pos();
    windowSettings_.left = corner.x();
    windowSettings_.top = corner.y();
    windowSettings_.width = normal.width();
    windowSettings_.height = normal.height();
    windowSettings_.split = leftPaneWidth_;
    windowSettings_.split2 = previewHeight_;
}

// Start-up read a geometry: a window beyond the right or bottom edge of the desktop comes back
// onto it. The desktop is every screen together, so a window on a second screen stays there.
void MainWindow::applyWindowSettings() {
    if (const QScreen* shown = QGuiApplication::primaryScreen()) {
        const QRect desktop = shown->virtualGeometry();
        keepOnScreen(windowSettings_, desktop.right() + 1, desktop.bottom() + 1);
    }
    move(windowSettings_.left, windowSettings_.top);
    resize(windowSettings_.width, windowSettings_.height);
    leftPaneWidth_ = windowSettings_.split;
    previewHeight_ = windowSettings_.split2;
}

// What follows the state after the settings file was read: the criteria, the scan box with its
// drop-down list, completion and order, the address list, the log switches, the fonts.
void MainWindow::showSettings() {
    setStatus(state_.copyright);
    criteriaPanel_->showCriteria(criteria_);
    if (state_.comboSort) {
        std::stable_sort(state_.scanHistory.begin(), state_.scanHistory.end(),
                         [](const std::string& a, const std::string& b) {
                             return compareIgnoreAsciiCase(a, b) < 0;
                         });
    }
    criteriaPanel_->showHistory(state_.scanHistory, -1, criteria_.scanArgument);
    criteriaPanel_->setCompletion(state_.comboComp);
    QStringList addresses;
    for (const std::string& address : histories_.addresses)
        addresses << pathText(address);
    topPanel_->showAddresses(addresses);
    showLogSwitches();
    applyUserFont();
    state_.maxListWidth = listBox1_->width();
}

// The user font is that of the lists: the item list and the log.
void MainWindow::applyUserFont() {
    QFont userFont = font();
    if (!state_.userFont.name.empty())
        userFont.setFamily(toQString(state_.userFont.name));
    if (state_.userFont.pointSize > 0)
        userFont.setPointSize(state_.userFont.pointSize);
    listBox1_->setFont(userFont);
    listBox2_->setFont(userFont);
}

// "-sf": the core has made the list unsorted and cleared "Append "; the window shuts the Items
// menu and the check box.
void MainWindow::enterScanToFileMode() {
    itemsMenu_->menuAction()->setEnabled(false);
    criteriaPanel_->setAppendEnabled(false);
}

// A style name nobody knows is reported, and the style in use stays.
void MainWindow::applyStyle() {
    const QString name = toQString(windowSettings_.themeName);
    if (!setTheme(name))
        showMessage(MessageKind::Error, "Style not found: " + windowSettings_.themeName);
    if (log_.logAll())
        log_.addLog("Style set to: " + toUtf8String(activeTheme()));
}

// Reset1Click: the defaults and the settings file once more, without the window's geometry and
// style, which only start-up reads.
void MainWindow::resetSelectionCriteria() {
    if (scanRunning())
        return;
    ConfigTargets targets = configTargets();
    ConfigContext context = configContext();
    setDefaults(false, "", targets, context);
    showSettings();
    setSelectedDir(state_.selectedDir);
}

}  // namespace kestrix::ui
