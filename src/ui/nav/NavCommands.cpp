/*
 * Drives the directory tree and the navigation controls around it: the tree pane and its context
 * menu, the top panel's buttons and the address bar. The object owns the core DirectoryTree and
 * the address history. It makes the tree pane the tree's observer and installs scanChangedDir as
 * the tree's change handler, so folder changes pass through one routine that updates the history,
 * the address list and the menu. While the tree is busy, user actions are dropped or the view's
 * selection is put back. Enter in the address bar is caught by an event filter.
 */
#include "ui/nav/NavCommands.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/AbsolutePath.h"
#include "core/base/Text.h"
#include "core/config/Startup.h"
#include "core/nav/ScanChangedDir.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"
#include "ui/TopPanel.h"
#include "ui/nav/LeftPane.h"
#include "ui/nav/TreePane.h"
#include "ui/widgets/CommandActions.h"

namespace kestrix::ui {

namespace {

// The most of the folder the clipboard is given, in characters.
constexpr qsizetype ClipboardDirectoryLength = 255;

// This PC is a name rather than a path, so it is converted as Latin-1. Real folders go through
// QFile::decodeName, which decodes path bytes the way the file system does.
QString folderText(const std::string& dir) {
    if (dir == ThisPC)
        return QString::fromLatin1(ThisPC.data(), static_cast<qsizetype>(ThisPC.size()));
    return QFile::decodeName(QByteArray::fromStdString(dir));
}

}  // namespace

NavCommands::NavCommands(const WindowContext& context, LeftPane& leftPane, TopPanel& top,
                         WindowSettings& window, SavedHistories& histories)
    : QObject(&context.window),
      context_(context),
      leftPane_(leftPane),
      top_(top),
      window_(window),
      histories_(histories),
      tree_({context.state, context.log, context.fs, context.ui, context.clock}),
      history_(histories.addresses, context.state.addressSize) {
    // The pane is made without a parent; adding it to the tree page's layout reparents it to that
    // page.
    pane_ = new TreePane(tree_);
    leftPane_.treePage()->addWidget(pane_);
    // The pane observes the tree from here on; the destructor detaches it.
    tree_.setObserver(pane_);
    tree_.setChangeHandler([this] { scanChangedDir(); });

    refresh1_ = commandAction(this, QStringLiteral("Refresh"), QStringLiteral("Refresh1"));
    // Refresh1 is the menu item. Refresh3 runs the same slot and carries the Ctrl+F5 shortcut.
    refresh3_ = commandAction(this, QStringLiteral("Refresh"), QStringLiteral("Refresh3"));
    refresh3_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    expandAll_ = commandAction(this, QStringLiteral("Expand all"), QStringLiteral("Expandall1"));
    collapseAll_ =
        commandAction(this, QStringLiteral("Collapse all"), QStringLiteral("Collapseall1"));
    copyDirectory_ = commandAction(this, QStringLiteral("Directory to clipboard"),
                                   QStringLiteral("CopyDirectory2"));
    // This is the only action made here that needs a folder, so updateEnabling disables it at This
    // PC.
    copyDirectory_->setProperty("needsFolder", true);
    connect(refresh1_, &QAction::triggered, this, &NavCommands::refresh);
    connect(refresh3_, &QAction::triggered, this, &NavCommands::refresh);
    connect(expandAll_, &QAction::triggered, this, &NavCommands::expandAllClick);
    connect(collapseAll_, &QAction::triggered, this, &NavCommands::collapseAllClick);
    connect(copyDirectory_, &QAction::triggered, this, &NavCommands::copyDirectoryClick);
    buildTreeMenu();
    connectPanels();
}

// The tree's model reads the core tree, which goes first.
NavCommands::~NavCommands() {
    // Detaching both sides first stops the tree from notifying the pane, and the view from reading
    // the model, while members are destroyed.
    tree_.setObserver(nullptr);
    pane_->view()->setModel(nullptr);
}

// PopupMenu1. Opening it enables Refresh and "Directory to clipboard" (PopupMenu1Popup); then
// every action that needs a folder follows the selection (PopupMenu1Change).
void NavCommands::buildTreeMenu() {
    treeMenu_ = new QMenu(&context_.window);
    treeMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    treeMenu_->addAction(refresh1_);
    treeMenu_->addAction(expandAll_);
    treeMenu_->addAction(collapseAll_);
    treeMenu_->addSeparator();
    treeMenu_->addAction(copyDirectory_);
    // Each opening enables Refresh and the copy action, then updateEnabling disables every
    // needsFolder action again if This PC is selected.
    connect(treeMenu_, &QMenu::aboutToShow, this, [this] {
        refresh1_->setEnabled(true);
        copyDirectory_->setEnabled(true);
        updateEnabling();
    });
}

void NavCommands::updateEnabling() {
    // This PC is the only selection that is not a folder. For example, with /home selected every
    // needsFolder action is enabled.
    const bool folder = context_.state.selectedDir != ThisPC;
    for (QAction* action : treeMenu_->actions()) {
        if (action->property("needsFolder").toBool())
            action->setEnabled(folder);
    }
}

void NavCommands::connectPanels() {
    connect(pane_, &TreePane::nodeClicked, this, &NavCommands::nodeClicked);
    connect(pane_, &TreePane::nodeOpened, this, &NavCommands::nodeOpened);
    connect(pane_, &TreePane::nodeClosed, this, &NavCommands::nodeClosed);
    connect(pane_, &TreePane::switchClicked, this, &NavCommands::switchClicked);
    connect(pane_, &TreePane::addressChanged, this,
            [this](const std::string& dir) { context_.host.setSelectedDir(dir); });
    connect(pane_, &TreePane::menuRequested, this,
            [this](const QPoint& at) { treeMenu_->popup(at); });

    connect(&top_, &TopPanel::previousClicked, this, &NavCommands::previousDirectory);
    connect(&top_, &TopPanel::nextClicked, this, &NavCommands::nextDirectory);
    connect(&top_, &TopPanel::upClicked, this, &NavCommands::upOneLevel);
    connect(&top_, &TopPanel::rootClicked, this, &NavCommands::rootDirectory);
    connect(&top_, &TopPanel::browseClicked, this, &NavCommands::browseDirectories);
    connect(&top_, &TopPanel::autoScanToggled, this, &NavCommands::autoScanToggled);
    QComboBox* address = top_.addressBar();
    connect(address, qOverload<int>(&QComboBox::activated), this, &NavCommands::addressChosen);
    // The filter sits on both the combo box and its line edit, because an editable combo box's key
    // presses reach the line edit.
    address->installEventFilter(this);
    address->lineEdit()->installEventFilter(this);
}

// While a tree command runs (it lets events run), the tree takes no other: a click on a node
// puts the view's selection back.
bool NavCommands::treeFree() {
    return !tree_.busy();
}

bool NavCommands::changeTreeDirectory(const std::string& dir) {
    if (!treeFree())
        return false;
    // Returns false when the tree is busy, without trying the move.
    return tree_.changeTreeDirectory(dir);
}

// SetDefaults step 31.
void NavCommands::moveToInitialDirectory() {
    SessionState& state = context_.state;
    const bool autoScan = state.autoScan;
    const std::string selectedDir = state.selectedDir;
    // For the first move, to This PC, both auto scan and change notification are off, so that step
    // neither scans nor runs the change handler.
    state.autoScan = false;
    tree_.setChangeNotification(false);
    tree_.changeTreeDirectory(std::string(ThisPC));
    tree_.setChangeNotification(true);
    state.autoScan = autoScan;
    // The saved folder goes back into the state through the host before it is logged and before
    // the tree moves to it.
    context_.host.setSelectedDir(selectedDir);
    logInitialScan(state, context_.log);
    // A scan to a file asks for its file, and no dialog opens before the window shows: in that
    // mode the start folder is not scanned by itself.
    state.autoScan = autoScan && !state.scanToFile;
    // Change notification is on for this move, so scanChangedDir runs for the start folder; auto
    // scan is then set back to its saved value.
    tree_.changeTreeDirectory(selectedDir);
    state.autoScan = autoScan;
}

// ScanChangedDir; the tree's menu follows the new folder.
void NavCommands::scanChangedDir() {
    // The core routine calls these hooks to show the Tree tab, stop a preview and ask for a scan;
    // here they map to a pane call and two signals.
    const ChangeHooks hooks{[this] { leftPane_.showTab(LeftTab::Tree); },
                            [this] { emit previewStopRequested(); },
                            [this] { emit scanRequested(); }};
    kestrix::scanChangedDir(context_.state, context_.log, context_.ui, history_, hooks);
    // The routine may have changed the history and the selected folder, so the address list and
    // the menu's enabling are refreshed afterwards.
    showAddresses();
    updateEnabling();
}

void NavCommands::refresh() {
    if (treeFree())
        tree_.refresh(false);
}

void NavCommands::showSettings() {
    pane_->showSwitches(window_.showSystem, window_.showHidden);
    // The pane and the tree both get the saved switches, so the two agree.
    tree_.switches() = {window_.showSystem, window_.showHidden};
    top_.showAutoScan(context_.state.autoScan);
    // The drop-down sorts the list it is given to load; folders visited later go on top.
    std::vector<std::string>& addresses = histories_.addresses;
    // stable_sort keeps addresses that differ only in ASCII case in their saved order; for
    // example, /Data and /data stay as they were.
    std::stable_sort(addresses.begin(), addresses.end(),
                     [](const auto& a, const auto& b) { return compareIgnoreAsciiCase(a, b) < 0; });
    showAddresses();
}

void NavCommands::showAddresses() {
    QStringList entries;
    for (const std::string& address : history_.addresses())
        entries << folderText(address);
    top_.showAddresses(entries);
}

void NavCommands::enterScanToFileMode() {
    top_.shutAutoScan();
}

void NavCommands::nodeClicked(TreeNode* node) {
    if (!treeFree()) {
        pane_->showSelected(tree_.selected());
        return;
    }
    tree_.select(*node);
}

void NavCommands::nodeOpened(TreeNode* node) {
    if (treeFree())
        tree_.expand(*node);
}

void NavCommands::nodeClosed(TreeNode* node) {
    if (treeFree())
        tree_.collapse(*node);
}

void NavCommands::switchClicked(bool showSystem, bool showHidden) {
    window_.showSystem = showSystem;
    window_.showHidden = showHidden;
    // The switches are stored even while the tree is busy; in that case only the refresh is
    // skipped.
    tree_.switches() = {showSystem, showHidden};
    if (treeFree())
        tree_.refresh(true);
}

void NavCommands::expandAllClick() {
    if (treeFree())
        tree_.expandAll();
}

void NavCommands::collapseAllClick() {
    if (treeFree())
        tree_.collapseAll();
}

void NavCommands::copyDirectoryClick() {
    const std::string& dir = context_.state.selectedDir;
    // The clipboard gets at most the first 255 characters of the folder text, so a 300-character
    // path loses its last 45. The status line shows the full path.
    QGuiApplication::clipboard()->setText(folderText(dir).left(ClipboardDirectoryLength));
    context_.ui.setStatus(dir);
}

// SpeedButton29Click: the folder picked, or the selected one when the picker is cancelled.
void NavCommands::browseDirectories() {
    const std::string& selected = context_.state.selectedDir;
    // With This PC selected, the picker starts at the home folder, since This PC is not a path.
    const QString start = selected == ThisPC ? QDir::homePath() : folderText(selected);
    QFileDialog dialog(&context_.window, QStringLiteral("Select Folder"), start);
    dialog.setObjectName(QStringLiteral("BrowseDirectoriesDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // dir starts as the selected folder, so a cancelled picker or an empty selection moves the
    // tree to the folder it is already at.
    std::string dir = selected;
    if (context_.dialogs.exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        dir = toPathBytes(dialog.selectedFiles().constFirst());
    changeTreeDirectory(dir);
}

// SpeedButton32Click: the mount point that holds the selected folder.
void NavCommands::rootDirectory() {
    const std::string& selected = context_.state.selectedDir;
    // At This PC there is no volume, so the tree moves to This PC itself.
    changeTreeDirectory(selected == ThisPC ? selected : context_.fs.volumeRoot(selected));
}

void NavCommands::upOneLevel() {
    if (treeFree())
        tree_.upOneLevel();
}

void NavCommands::previousDirectory() {
    if (!treeFree())
        return;
    // An empty optional means the history has no earlier folder, and then nothing happens.
    if (const std::optional<std::string> dir = history_.previous())
        tree_.changeTreeDirectory(*dir);
}

void NavCommands::nextDirectory() {
    if (!treeFree())
        return;
    if (const std::optional<std::string> dir = history_.next())
        tree_.changeTreeDirectory(*dir);
}

void NavCommands::autoScanToggled(bool on) {
    context_.state.autoScan = on;
}

// The address as a folder: "~" starts at the home folder and a relative address at the folder
// selected, as for the scan; what cannot be made absolute goes as it was typed.
std::string NavCommands::addressFolder(const QString& text) const {
    // The drop-down's This PC entry maps back to the name itself, not to a path.
    if (text == folderText(std::string(ThisPC)))
        return std::string(ThisPC);
    const std::string typed = toPathBytes(text);
    const std::string& selected = context_.state.selectedDir;
    // At This PC there is no folder to resolve a relative address against, so an empty base is
    // passed. An empty result means the text could not be made absolute.
    const std::string absolute = absoluteTypedPath(typed, context_.state.homeDir,
                                                   selected == ThisPC ? std::string() : selected);
    return absolute.empty() ? typed : absolute;
}

// ComboBox3Select: an address chosen from the drop-down.
void NavCommands::addressChosen(int index) {
    changeTreeDirectory(addressFolder(top_.addressBar()->itemText(index)));
}

// Enter in the address bar (ComboBox3KeyPress) moves the tree; the key goes no further.
void NavCommands::addressEntered() {
    changeTreeDirectory(addressFolder(top_.addressBar()->currentText()));
}

bool NavCommands::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter are taken, from either the combo box or its line edit; every other
    // event goes on to the base filter.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            addressEntered();
            // Returning true stops the key here, so the combo box does not handle the same Enter
            // as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kestrix::ui
