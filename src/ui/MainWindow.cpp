#include "ui/MainWindow.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/base/AbsolutePath.h"
#include "core/base/Attributes.h"
#include "core/scan/ItemEntry.h"
#include "platform/LocaleText.h"
#include "ui/CriteriaPanel.h"
#include "ui/QtText.h"
#include "ui/ScanButtons.h"
#include "ui/TopPanel.h"
#include "ui/WindowKeys.h"
#include "ui/bookmarks/BookmarkCommands.h"
#include "ui/commands/CommandTable.h"
#include "ui/commands/EditCommands.h"
#include "ui/commands/ItemCommands.h"
#include "ui/config/ConfigCommands.h"
#include "ui/config/PreferencesCommands.h"
#include "ui/fileops/ChecksumCommands.h"
#include "ui/fileops/CopyMoveCommands.h"
#include "ui/fileops/FileOpsCommands.h"
#include "ui/fileops/SplitJoinCommands.h"
#include "ui/help/HelpCommands.h"
#include "ui/info/InfoCommands.h"
#include "ui/lists/ListCommands.h"
#include "ui/log/LogCommands.h"
#include "ui/models/ItemListModel.h"
#include "ui/nav/DirCommands.h"
#include "ui/nav/LeftPane.h"
#include "ui/nav/NavCommands.h"
#include "ui/output/OutputCommands.h"
#include "ui/preview/PreviewCommands.h"
#include "ui/print/PrintCommands.h"
#include "ui/rename/RenameBar.h"
#include "ui/rename/RenameCommands.h"
#include "ui/widgets/ItemListView.h"
#include "ui/widgets/ListPages.h"
#include "ui/widgets/TrayIcon.h"

namespace kestrix::ui {

MainWindow::MainWindow(FileSystem& fs, const Clock& clock, DialogRunner* dialogs, QWidget* parent)
    : QMainWindow(parent),
      fs_(fs),
      clock_(clock),
      dialogs_(dialogs != nullptr ? *dialogs : modalDialogs_),
      log_(clock),
      driver_(state_, criteria_, items_, log_, fs, *this, clock),
      context_{state_, criteria_, items_, log_, fs, clock, *this, dialogs_, *this, *this} {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Kestrix ") + QString::fromStdString(state_.version));
    setMinimumSize(720, 486);
    resize(734, 560);
    items_.setSorted(isSortedLayout(state_.sortOutput));
    // QApplication has set the locale from the environment by now.
    state_.numberSeparators = localeNumberSeparators();

    topPanel_ = new TopPanel;
    leftPane_ = new LeftPane(state_);
    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(leftPane_);
    splitter_->addWidget(buildRightPanel());
    splitter_->setStretchFactor(1, 1);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topPanel_);
    layout->addWidget(splitter_, 1);
    setCentralWidget(central);
    buildStatusBar();

    composeCommands();
    buildMenus();
    connectKeys();
    connectLayoutRules();
    connect(topPanel_, &TopPanel::saveItemListClicked, outputCommands_.get(),
            &OutputCommands::saveItemList);
    connect(topPanel_, &TopPanel::exitClicked, this, &QWidget::close);

    trayIcon_ = new TrayIcon(this);
    connect(trayIcon_, &TrayIcon::restoreRequested, this, &MainWindow::restoreFromTray);
    connect(trayIcon_, &TrayIcon::exitRequested, this, &QWidget::close);

    criteria_ = criteriaPanel_->criteria();
    setSelectedDir(state_.selectedDir);
}

MainWindow::~MainWindow() {
    // Child widgets still signal while they are torn down after this body has run (a combo box
    // clearing, a tab page going); none of that may reach the part of this window that is gone.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // The list models watch core objects of this window, which go before its child widgets do.
    delete listPages_;
}

void MainWindow::startUp(const std::vector<std::string>& args, const ProgramEnvironment& env) {
    configCommands_->startUp(args, env);
}

// "Save as..." comes right after the main window; the other long-lived dialogs follow it in
// their order as they are built.
void MainWindow::createDialogs() {
    outputCommands_->createDialogs();
    preferencesCommands_->createDialogs();
    listCommands_->createDialogs();
    bookmarkCommands_->createDialogs();
    renameCommands_->createDialogs();
    checksumCommands_->createDialogs();
    fileOpsCommands_->createDialogs();
    copyMoveCommands_->createDialogs();
    previewCommands_->createDialogs();
    splitJoinCommands_->createDialogs();
    printCommands_->createDialogs();
    dirCommands_->createDialogs();
    // The dialogs' lists (the Copy / Move tree) take the user font too.
    configCommands_->applyUserFont();
    infoCommands_->createDialogs();
    // Every dialog's Help button opens its topic.
    helpCommands_->connectDialogs(*this);
}

void MainWindow::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(true);
    statusLabel_ = new QLabel;
    statusLabel_->setObjectName(QStringLiteral("StatusPanel"));
    statusBar()->addWidget(statusLabel_, 1);
    statusShown_.start();
    progressBar_ = new QProgressBar;
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setMaximumWidth(160);
    progressBar_->hide();
    statusBar()->addPermanentWidget(progressBar_);
}

QWidget* MainWindow::buildRightPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("RightPanel"));
    panel->setMinimumWidth(362);
    criteriaPanel_ = new CriteriaPanel(clock_, panel);
    // Room the criteria do not need goes to the lists.
    criteriaPanel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    scanButtons_ = new ScanButtons(state_.custOpt, panel);
    listPages_ = new ListPages(items_, log_);
    renameBar_ = new RenameBar(panel);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(criteriaPanel_);
    layout->addWidget(scanButtons_);
    layout->addWidget(listPages_, 1);
    layout->addWidget(renameBar_);

    connect(criteriaPanel_, &CriteriaPanel::criteriaChanged, this, &MainWindow::criteriaEdited);
    connect(criteriaPanel_, &CriteriaPanel::argumentEntered, this, &MainWindow::argumentEntered);
    connect(scanButtons_, &ScanButtons::scanClicked, this, &MainWindow::scanClick);
    connect(scanButtons_, &ScanButtons::dirAllClicked, this, &MainWindow::dirAllClick);
    connect(scanButtons_, &ScanButtons::stopClicked, this, &MainWindow::stopClick);
    connect(scanButtons_, &ScanButtons::customScanChosen, this, &MainWindow::customScan);
    connect(listPages_->itemView(), &ItemListView::listClicked, this, &MainWindow::listBox1Click);
    return panel;
}

// Each subsystem's commands, over the same context; the window only wires them to one another.
void MainWindow::composeCommands() {
    logCommands_ = std::make_unique<LogCommands>(context_, *listPages_);
    outputCommands_ = std::make_unique<OutputCommands>(context_, *listPages_, driver_);
    configCommands_ = std::make_unique<ConfigCommands>(
        context_,
        ConfigCommands::Panels{*topPanel_, *criteriaPanel_, *listPages_, *renameBar_, *splitter_});
    connect(configCommands_.get(), &ConfigCommands::settingsShown, logCommands_.get(),
            &LogCommands::showSwitches);
    connect(configCommands_.get(), &ConfigCommands::scanToFileModeEntered, this,
            &MainWindow::enterScanToFileMode);
    navCommands_ = std::make_unique<NavCommands>(context_, *leftPane_, *topPanel_,
                                                 configCommands_->windowSettings(),
                                                 configCommands_->histories());
    connect(configCommands_.get(), &ConfigCommands::settingsShown, navCommands_.get(),
            &NavCommands::showSettings);
    connect(configCommands_.get(), &ConfigCommands::scanToFileModeEntered, navCommands_.get(),
            &NavCommands::enterScanToFileMode);
    connect(configCommands_.get(), &ConfigCommands::initialDirectoryRequested, navCommands_.get(),
            &NavCommands::moveToInitialDirectory);
    connect(navCommands_.get(), &NavCommands::scanRequested, this, &MainWindow::scanClick);
    renameCommands_ = std::make_unique<RenameCommands>(context_, configCommands_->confirmOptions(),
                                                       *listPages_, *renameBar_);
    connect(configCommands_.get(), &ConfigCommands::settingsShown, renameCommands_.get(),
            &RenameCommands::showSettings);
    connect(renameCommands_.get(), &RenameCommands::listClickRequested, this,
            &MainWindow::listBox1Click);
    connect(renameCommands_.get(), &RenameCommands::directoriesRenamed, navCommands_.get(),
            &NavCommands::refresh);
    checksumCommands_ = std::make_unique<ChecksumCommands>(context_);
    connect(checksumCommands_.get(), &ChecksumCommands::renameBarClearRequested, renameBar_,
            &RenameBar::clearField);
    fileOpsCommands_ =
        std::make_unique<FileOpsCommands>(context_, configCommands_->confirmOptions(), *listPages_);
    connect(configCommands_.get(), &ConfigCommands::settingsShown, fileOpsCommands_.get(),
            &FileOpsCommands::showSettings);
    connect(fileOpsCommands_.get(), &FileOpsCommands::renameBarClearRequested, renameBar_,
            &RenameBar::clearField);
    connect(scanButtons_, &ScanButtons::deleteClicked, fileOpsCommands_.get(),
            [this] { fileOpsCommands_->deleteSelectedItems(DeleteMode::Trash); });
    connect(fileOpsCommands_.get(), &FileOpsCommands::treeRefreshRequested, navCommands_.get(),
            &NavCommands::refresh);
    copyMoveCommands_ =
        std::make_unique<CopyMoveCommands>(context_, configCommands_->confirmOptions(), *listPages_,
                                           configCommands_->histories(), navCommands_->tree());
    connect(copyMoveCommands_.get(), &CopyMoveCommands::renameBarClearRequested, renameBar_,
            &RenameBar::clearField);
    connect(copyMoveCommands_.get(), &CopyMoveCommands::treeRefreshRequested, navCommands_.get(),
            &NavCommands::refresh);
    splitJoinCommands_ = std::make_unique<SplitJoinCommands>(context_);
    listCommands_ = std::make_unique<ListCommands>(context_, *leftPane_, *listPages_);
    connect(configCommands_.get(), &ConfigCommands::settingsShown, listCommands_.get(),
            &ListCommands::showLists);
    bookmarkCommands_ = std::make_unique<BookmarkCommands>(context_, configCommands_->bookmarks());
    connect(configCommands_.get(), &ConfigCommands::settingsShown, bookmarkCommands_.get(),
            &BookmarkCommands::showBookmarks);
    connect(splitJoinCommands_.get(), &SplitJoinCommands::listingRequested, this,
            &MainWindow::dirAllClick);
    printCommands_ = std::make_unique<PrintCommands>(context_, *topPanel_);
    connect(configCommands_.get(), &ConfigCommands::settingsShown, printCommands_.get(),
            &PrintCommands::showPrinterName);
    logCommands_->addPrintLogAction(printCommands_->printLogAction());
    dirCommands_ =
        std::make_unique<DirCommands>(context_, configCommands_->confirmOptions(), *navCommands_);
    preferencesCommands_ =
        std::make_unique<PreferencesCommands>(context_, *configCommands_, *topPanel_);
    connect(configCommands_.get(), &ConfigCommands::settingsShown, preferencesCommands_.get(),
            &PreferencesCommands::showSettings);
    connect(preferencesCommands_.get(), &PreferencesCommands::bookmarksCleared,
            bookmarkCommands_.get(), &BookmarkCommands::showBookmarks);
    infoCommands_ = std::make_unique<InfoCommands>(context_);
    connect(topPanel_, &TopPanel::informationClicked, infoCommands_.get(),
            &InfoCommands::showInformation);
    helpCommands_ = std::make_unique<HelpCommands>(context_);
    connect(topPanel_, &TopPanel::helpClicked, helpCommands_.get(),
            [this] { helpCommands_->showTopic(HelpCommands::Jumpstart); });
    itemCommands_ = std::make_unique<ItemCommands>(context_, *listPages_);
    connect(itemCommands_.get(), &ItemCommands::renameBarClearRequested, renameBar_,
            &RenameBar::clearField);
    // A new sort order empties the list as Clear does.
    connect(preferencesCommands_.get(), &PreferencesCommands::itemListClearRequested,
            itemCommands_.get(), &ItemCommands::clear);
    editCommands_ = std::make_unique<EditCommands>(
        *this, *criteriaPanel_->scanCombo(), *topPanel_->addressBar(), *listPages_->itemView());
    connect(editCommands_.get(), &EditCommands::copyItemsRequested, copyMoveCommands_.get(),
            [this] { copyMoveCommands_->copyMoveSelectedItems(CopyMoveAction::Copy); });
    auto* resetSize = new QAction(this);
    resetSize->setObjectName(QStringLiteral("Resetwindowsize1"));
    connect(resetSize, &QAction::triggered, this, &MainWindow::resetWindowSize);
    previewCommands_ = std::make_unique<PreviewCommands>(context_, *leftPane_, *listPages_,
                                                         configCommands_->windowSettings());
    connect(configCommands_.get(), &ConfigCommands::settingsShown, previewCommands_.get(),
            &PreviewCommands::showSettings);
    connect(previewCommands_.get(), &PreviewCommands::paneHeightChanged, configCommands_.get(),
            &ConfigCommands::setPreviewHeight);
    connect(previewCommands_.get(), &PreviewCommands::renameBarClearRequested, renameBar_,
            &RenameBar::clearField);
    connect(navCommands_.get(), &NavCommands::previewStopRequested, previewCommands_.get(),
            &PreviewCommands::stopPreview);
    connect(fileOpsCommands_.get(), &FileOpsCommands::focusedEntryViewRequested,
            previewCommands_.get(), &PreviewCommands::viewFocusedEntry);
    connect(previewCommands_.get(), &PreviewCommands::printRequested, printCommands_.get(),
            [this](const QString& text, const QImage& picture) {
                if (!picture.isNull()) {
                    printCommands_->printPicture(picture);
                    return;
                }
                QTextDocument document;
                document.setPlainText(text);
                printCommands_->printText(document);
            });
}

void MainWindow::buildMenus() {
    // "File", "Bookmarks" and "Help" have no mnemonic: Alt+F, Alt+B and Alt+H are the keys of
    // "File info...", "Manage bookmarks" and "Help Topics", and a key with two owners reaches
    // neither.
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("File1"));
    scanAction_ = file->addAction(QStringLiteral("Scan"));
    scanAction_->setObjectName(QStringLiteral("Scan1"));
    connect(scanAction_, &QAction::triggered, this, &MainWindow::scanClick);
    file->addAction(outputCommands_->scanToFileAction());
    file->addAction(outputCommands_->saveAction());
    file->addSeparator();
    file->addAction(printCommands_->printerSetupAction());
    file->addAction(printCommands_->printerFontAction());
    file->addAction(printCommands_->printAction());
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    commandTable_ = new CommandTable(items_, this);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    commandTable_->fill(edit, CommandMenu::Edit, *this);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View1"));
    commandTable_->fill(view, CommandMenu::View, *this);
    view->addSeparator();
    view->addMenu(preferencesCommands_->themeMenu());

    itemsMenu_ = menuBar()->addMenu(QStringLiteral("&Items"));
    itemsMenu_->setObjectName(QStringLiteral("Items1"));
    commandTable_->fill(itemsMenu_, CommandMenu::Items, *this);
    buildItemsPopup();
    // The tree's context menu starts with the scan commands.
    navCommands_->treeMenu()->insertActions(navCommands_->refreshAction(),
                                            {scanAction_, outputCommands_->scanToFileAction()});
    navCommands_->treeMenu()->insertActions(
        navCommands_->copyDirectoryAction(),
        {dirCommands_->createDirectoryAction(), dirCommands_->renameDirectoryAction(),
         dirCommands_->deleteDirectoryAction()});
    navCommands_->treeMenu()->addActions({bookmarkCommands_->bookmarkTreeAction(),
                                          listCommands_->addToListAction(),
                                          listCommands_->addToSkipAction()});
    navCommands_->treeMenu()->addSeparator();
    navCommands_->treeMenu()->addActions(
        {infoCommands_->directoryInfoAction(), infoCommands_->driveInfoAction()});

    menuBar()->addMenu(bookmarkCommands_->menu());

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    options->addAction(renameCommands_->confirmRenameAction());
    options->addAction(renameCommands_->confirmRenameDirectoryAction());
    options->addAction(renameCommands_->previewRenameAction());
    for (QAction* action : fileOpsCommands_->confirmActions())
        options->addAction(action);
    options->addSeparator();
    options->addAction(logCommands_->stopwatchAction());
    options->addAction(logCommands_->logAllAction());
    options->addSeparator();
    options->addAction(configCommands_->resetAction());
    options->addAction(preferencesCommands_->configurationAction());

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("Help1"));
    help->addActions(helpCommands_->actions());
    help->addSeparator();
    help->addAction(infoCommands_->informationAction());
    help->addAction(infoCommands_->aboutAction());
}

// PopupMenu3: the Items menu's commands on the item list's lines.
void MainWindow::buildItemsPopup() {
    itemsPopup_ = new QMenu(this);
    itemsPopup_->setObjectName(QStringLiteral("PopupMenu3"));
    commandTable_->fillContextMenu(itemsPopup_, *this);
    followSelection();
    ItemListView* list = listPages_->itemView();
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
        itemsPopup_->popup(list->viewport()->mapToGlobal(at));
    });
}

// The window's key table; the menus' shortcuts are the command table's.
void MainWindow::connectKeys() {
    constexpr auto FKey = KeyCondition::FunctionKey;
    constexpr auto ShiftLetter = KeyCondition::ShiftLetter;
    const auto copyMove = [this](CopyMoveAction action) {
        return [this, action] { copyMoveCommands_->copyMoveSelectedItems(action); };
    };
    const auto deleteItems = [this](DeleteMode mode) {
        return [this, mode] { fileOpsCommands_->deleteSelectedItems(mode); };
    };
    const auto showTab = [this](LeftTab tab) { return [this, tab] { leftPane_->showTab(tab); }; };
    std::vector<WindowKey> keys{
        {Qt::Key_Escape, KeyCondition::Always, [this] { stopClick(); }},
        {Qt::Key_T, ShiftLetter, showTab(LeftTab::Tree)},
        {Qt::Key_L, ShiftLetter, showTab(LeftTab::List)},
        {Qt::Key_X, ShiftLetter, showTab(LeftTab::Skip)},
        {Qt::Key_V, ShiftLetter,
         [this] {
             leftPane_->showTab(LeftTab::Tree);
             previewCommands_->togglePreview();
         }},
        {Qt::Key_F1, FKey, [this] { helpCommands_->showHelpTopics(); }},
        {Qt::Key_F2, FKey, [this] { navCommands_->refresh(); }},
        {Qt::Key_F3, FKey, [this] { dirAllClick(); }},
        {Qt::Key_F4, FKey, [this] { startScanKey(); }},
        {Qt::Key_F5, FKey, copyMove(CopyMoveAction::Copy)},
        {Qt::Key_F6, FKey, copyMove(CopyMoveAction::Move)},
        {Qt::Key_F7, FKey, [this] { renameCommands_->renameSelectedItems(); }},
        {Qt::Key_F8, FKey, deleteItems(DeleteMode::Trash)},
        {Qt::Key_F9, FKey, deleteItems(DeleteMode::Purge)},
        {Qt::Key_F10, FKey, [this] { setStatus("Key has no function"); }},
        {Qt::Key_F11, FKey, [this] { preferencesCommands_->showConfiguration(); }},
        {Qt::Key_F12, FKey, [this] { infoCommands_->showInformation(); }},
    };
    // Where Shift and a letter is typed, not a command: the scan box, the address bar and Edit1.
    std::vector<QWidget*> typingFields{criteriaPanel_->scanCombo(), topPanel_->addressBar()};
    if (auto* renameField = renameBar_->findChild<QWidget*>(QStringLiteral("Edit1")))
        typingFields.push_back(renameField);
    new WindowKeys(this, std::move(keys), std::move(typingFields));
}

// Keys reach only what the menus would offer, so the enabling follows the selection as well.
void MainWindow::followSelection() {
    ItemListView* list = listPages_->itemView();
    connect(list, &ItemListView::listClicked, commandTable_, &CommandTable::updateEnabling);
    connect(listPages_->itemModel(), &ItemListModel::listSelectionChanged, commandTable_,
            &CommandTable::updateEnabling);
    connect(listPages_->itemModel(), &QAbstractItemModel::modelReset, commandTable_,
            &CommandTable::updateEnabling);
}

void MainWindow::criteriaEdited() {
    criteria_ = criteriaPanel_->criteria();
}

void MainWindow::setSelectedDir(const std::string& dir) {
    state_.selectedDir = dir;
    topPanel_->showAddress(dir == ThisPC ? QString::fromLatin1(ThisPC.data(), ThisPC.size())
                                         : QFile::decodeName(QByteArray::fromStdString(dir)));
}

bool MainWindow::changeTreeDirectory(const std::string& dir) {
    return navCommands_->changeTreeDirectory(dir);
}

// The address bar holds the start directory; an empty bar leaves it as it was. A typed "~"
// starts at the home folder and a relative address at the folder selected before, so that every
// line of a scan holds an absolute path. False, with the reason shown, when the address cannot
// be made absolute (a relative address under "This PC").
bool MainWindow::useAddress() {
    const QString address = topPanel_->address();
    if (address.isEmpty())
        return true;
    if (address == QLatin1String(ThisPC.data(), ThisPC.size())) {
        state_.selectedDir = std::string(ThisPC);
        return true;
    }
    const std::string typed = toPathBytes(address);
    const std::string base = state_.selectedDir == ThisPC ? std::string() : state_.selectedDir;
    const std::string absolute = absoluteTypedPath(typed, state_.homeDir, base);
    if (absolute.empty()) {
        const std::string text = "Path not found: " + typed;
        log_.addLog(text);
        showMessage(MessageKind::Warning, text);
        return false;
    }
    setSelectedDir(withTrailingSeparator(absolute));
    return true;
}

void MainWindow::enterScanToFileMode() {
    itemsMenu_->menuAction()->setEnabled(false);
    criteriaPanel_->setAppendEnabled(false);
}

// ListBox1Click: the clicked entry's full name with its attributes read live, or the number of
// selected entries; then the rename bar is fed with the line, and the preview shows it.
void MainWindow::listBox1Click() {
    const std::ptrdiff_t focused = items_.focused();
    if (focused < 0 || static_cast<std::size_t>(focused) >= items_.size())
        return;
    if (items_.selectedCount() >= 2) {
        setStatus(std::to_string(items_.selectedCount()) + " items selected");
    } else {
        const std::string name =
            getItemListFilename(items_.line(static_cast<std::size_t>(focused)), state_.sortOutput);
        const std::optional<std::uint32_t> attributes = fs_.attributes(name);
        setStatus(attributes ? name + attributeLetters(*attributes) : name);
    }
    renameCommands_->listClicked();
    previewCommands_->viewFocusedEntry();
}

}  // namespace kestrix::ui
