#include "ui/config/ConfigCommands.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>

#include "core/config/ListFiles.h"
#include "core/config/SetDefaults.h"
#include "core/config/Shutdown.h"
#include "core/log/LogFile.h"
#include "platform/LocaleText.h"
#include "ui/CriteriaPanel.h"
#include "ui/QtText.h"
#include "ui/Themes.h"
#include "ui/TopPanel.h"
#include "ui/config/WindowLook.h"
#include "ui/rename/RenameBar.h"
#include "ui/widgets/ItemListView.h"
#include "ui/widgets/ListPages.h"

namespace kestrix::ui {

namespace {

QString pathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

ConfigCommands::ConfigCommands(const WindowContext& context, const Panels& panels)
    : QObject(&context.window), context_(context), panels_(panels) {
    reset_ = new QAction(QStringLiteral("Reset selection criteria"), this);
    reset_->setObjectName(QStringLiteral("Reset1"));
    connect(reset_, &QAction::triggered, this, &ConfigCommands::resetSelectionCriteria);
    giveFileNamesStartValues();
}

// The output file and the log file start in the documents folder until settings name them.
void ConfigCommands::giveFileNamesStartValues() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    const std::string folder = withTrailingSeparator(toPathBytes(documents));
    SessionState& state = context_.state;
    if (state.saveName.empty())
        state.saveName = folder + "kestrix.scanlist.txt";
    if (state.logName.empty())
        state.logName = folder + "kestrix.log";
}

ConfigTargets ConfigCommands::configTargets() {
    return {context_.state,  context_.criteria, confirm_,
            windowSettings_, histories_,        context_.items};
}

ConfigContext ConfigCommands::configContext() {
    return {context_.fs, context_.log, context_.ui, context_.clock, fromLocaleEncoding};
}

void ConfigCommands::loadLists() {
    ListFileContext lists{context_.fs, context_.ui, context_.log, context_.state,
                          fromLocaleEncoding};
    loadSavedLists(lists);
}

void ConfigCommands::startUp(const std::vector<std::string>& args, const ProgramEnvironment& env) {
    QWidget& window = context_.window;
    SessionState& state = context_.state;
    // The window's own place, panes and font are what the settings file falls back to.
    centreOnScreen();
    noteWindowSettings();
    windowSettings_.themeName = toUtf8String(activeTheme());
    state.userFont.name = toUtf8String(window.font().family());
    state.userFont.pointSize = std::max(0, window.font().pointSize());

    ConfigTargets targets = configTargets();
    ConfigContext context = configContext();
    kestrix::startUp(args, env, targets, context, [this] { loadLists(); });
    window.setWindowTitle(toQString(mainWindowCaption(state)));

    // The criteria open on "Scan", the lists on "Items".
    panels_.criteria.setCurrentIndex(0);
    panels_.lists.showItems();

    if (windowSettings_.applyGeometry)
        applyWindowSettings();
    applyLeftPaneWidth();
    state.saveHeight = previewHeight_ > 25 ? previewHeight_ : 181;
    context_.ui.setStatus(state.copyright);
    showSettings();
    if (state.scanToFile)
        emit scanToFileModeEntered();

    emit initialDirectoryRequested();
    // The scan box takes the keys, also after the start folder's automatic scan.
    panels_.criteria.scanCombo()->setFocus();
    applyStyle();
    completeStartup(state, context_.log);
}

void ConfigCommands::shutDown() {
    noteWindowSettings();
    windowSettings_.themeName = toUtf8String(activeTheme());
    histories_.addressText = toPathBytes(panels_.top.address());
    histories_.addresses.clear();
    for (const QString& address : panels_.top.addresses())
        histories_.addresses.push_back(toPathBytes(address));

    ListFileContext lists{context_.fs, context_.ui, context_.log, context_.state,
                          fromLocaleEncoding};
    ShutdownActions actions;
    actions.saveIncludeList = [&lists] { autosaveList(ListKind::Include, lists); };
    actions.saveSkipList = [&lists] { autosaveList(ListKind::Skip, lists); };
    actions.saveFileList = [&lists] { autosaveList(ListKind::Files, lists); };
    // The preview joins here when it exists.
    actions.saveLog = [this] {
        saveLogFile(false, {}, context_.state, context_.log, context_.fs, context_.ui,
                    context_.clock);
    };
    ConfigTargets targets = configTargets();
    ConfigContext context = configContext();
    closeDown(targets, context, actions);
}

void ConfigCommands::setRunActive(bool active) {
    reset_->setEnabled(!active);
}

void ConfigCommands::centreOnScreen() {
    QWidget& window = context_.window;
    const QScreen* shown =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(shown->availableGeometry().center());
    window.move(frame.topLeft());
}

// The window's place and size as the settings file keeps them: the frame's top left corner and
// the size inside the frame, which is what move() and resize() take back. A maximized window
// keeps the place it returns to.
void ConfigCommands::applyLeftPaneWidth() {
    const int total = std::max(panels_.splitter.width(), context_.window.width());
    panels_.splitter.setSizes({leftPaneWidth_, std::max(362, total - leftPaneWidth_)});
}

void ConfigCommands::noteWindowSettings() {
    const QWidget& window = context_.window;
    const QRect normal = window.normalGeometry();
    const QPoint corner =
        window.isMaximized() || window.isFullScreen() ? normal.topLeft() : window.pos();
    windowSettings_.left = corner.x();
    windowSettings_.top = corner.y();
    windowSettings_.width = normal.width();
    windowSettings_.height = normal.height();
    // Sizes mean something only once the splitter has been laid out.
    if (panels_.splitter.isVisible())
        leftPaneWidth_ = panels_.splitter.sizes().value(0, leftPaneWidth_);
    windowSettings_.split = leftPaneWidth_;
    windowSettings_.split2 = previewHeight_;
    windowSettings_.comboRename = static_cast<int>(panels_.renameBar.mode());
}

// Start-up read a geometry: a window beyond the right or bottom edge of the desktop comes back
// onto it. The desktop is every screen together, so a window on a second screen stays there.
void ConfigCommands::applyWindowSettings() {
    if (const QScreen* shown = QGuiApplication::primaryScreen()) {
        const QRect desktop = shown->virtualGeometry();
        keepOnScreen(windowSettings_, desktop.right() + 1, desktop.bottom() + 1);
    }
    context_.window.move(windowSettings_.left, windowSettings_.top);
    context_.window.resize(windowSettings_.width, windowSettings_.height);
    leftPaneWidth_ = std::max(210, windowSettings_.split);
    previewHeight_ = windowSettings_.split2;
}

// What follows the state after the settings file was read: the criteria, the scan box with its
// drop-down list, completion and order, the address list, the log switches, the fonts.
void ConfigCommands::showSettings() {
    SessionState& state = context_.state;
    panels_.criteria.showCriteria(context_.criteria);
    if (state.comboSort) {
        std::stable_sort(state.scanHistory.begin(), state.scanHistory.end(),
                         [](const std::string& a, const std::string& b) {
                             return compareIgnoreAsciiCase(a, b) < 0;
                         });
    }
    panels_.criteria.showHistory(state.scanHistory, -1, context_.criteria.scanArgument);
    panels_.criteria.setCompletion(state.comboComp);
    QStringList addresses;
    for (const std::string& address : histories_.addresses)
        addresses << pathText(address);
    panels_.top.showAddresses(addresses);
    panels_.renameBar.setMode(static_cast<RenameBarMode>(windowSettings_.comboRename));
    emit settingsShown();
    applyUserFont();
    state.maxListWidth = panels_.lists.itemView()->width();
}

// The user font is that of the lists: the trees, the item list, the log and the three lists.
void ConfigCommands::applyUserFont() {
    const SessionState& state = context_.state;
    QFont userFont = context_.window.font();
    if (!state.userFont.name.empty())
        userFont.setFamily(toQString(state.userFont.name));
    if (state.userFont.pointSize > 0)
        userFont.setPointSize(state.userFont.pointSize);
    userFont.setBold(state.userFont.bold);
    userFont.setItalic(state.userFont.italic);
    setNewFonts(userFont);
}

// A style name nobody knows is reported, and the style in use stays.
void ConfigCommands::applyStyle() {
    const QString name = toQString(windowSettings_.themeName);
    if (!setTheme(name))
        context_.ui.showMessage(MessageKind::Error,
                                "Style not found: " + windowSettings_.themeName);
    if (context_.log.logAll())
        context_.log.addLog("Style set to: " + toUtf8String(activeTheme()));
}

// Reset1Click: the defaults and the settings file once more, without the window's geometry and
// style, which only start-up reads.
void ConfigCommands::resetSelectionCriteria() {
    if (context_.host.runActive())
        return;
    ConfigTargets targets = configTargets();
    ConfigContext context = configContext();
    setDefaults(false, "", targets, context, [this] { loadLists(); });
    context_.ui.setStatus(context_.state.copyright);
    showSettings();
    emit initialDirectoryRequested();
}

}  // namespace kestrix::ui
