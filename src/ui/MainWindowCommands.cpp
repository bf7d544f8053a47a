// The main window's commands: the command classes it composes, its menus and its keys.
#include "ui/MainWindow.h"

#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>

#include "ui/CriteriaPanel.h"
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

namespace kestrix::ui {

// "Save as..." comes right after the main window; the other long-lived dialogs follow it in
// their order as they are built.
void MainWindow::createDialogs() {
    // Each call reaches through a pointer that composeCommands sets, so composeCommands must have
    // run before this method.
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

// Each subsystem's commands, over the same context; the window only wires them to one another.
void MainWindow::composeCommands() {
    // The log commands come first because later steps depend on them:
    // ConfigCommands::settingsShown connects to them, and the print commands add their "print log"
    // action to them.
    logCommands_ = std::make_unique<LogCommands>(context_, *listPages_);
    outputCommands_ = std::make_unique<OutputCommands>(context_, *listPages_, driver_);
    // ConfigCommands must exist before the commands that take its windowSettings, histories,
    // confirmOptions or bookmarks. Those are the nav, rename, file ops, copy / move, dir,
    // bookmark, preferences and preview commands.
    configCommands_ = std::make_unique<ConfigCommands>(
        context_,
        ConfigCommands::Panels{*topPanel_, *criteriaPanel_, *listPages_, *renameBar_, *splitter_});
    // settingsShown has many receivers, and Qt calls directly connected slots in the order they
    // were connected. The order is log, nav, rename, file ops, lists, bookmarks, printer name,
    // preferences, then preview.
    connect(configCommands_.get(), &ConfigCommands::settingsShown, logCommands_.get(),
            &LogCommands::showSwitches);
    // By connection order, the window's own enterScanToFileMode runs before
    // NavCommands::enterScanToFileMode for the same signal.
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
    // A scan asked for from the tree goes through scanClick, and so through runScan's checks for a
    // run already active and for the address.
    connect(navCommands_.get(), &NavCommands::scanRequested, this, &MainWindow::scanClick);
    renameCommands_ = std::make_unique<RenameCommands>(context_, configCommands_->confirmOptions(),
                                                       *listPages_, *renameBar_);
    connect(configCommands_.get(), &ConfigCommands::settingsShown, renameCommands_.get(),
            &RenameCommands::showSettings);
    // The rename commands ask the window to act as if the item list were clicked, through its
    // listBox1Click handler.
    connect(renameCommands_.get(), &RenameCommands::listClickRequested, this,
            &MainWindow::listBox1Click);
    // Renaming directories refreshes the tree, as deleting, copying and moving items do below.
    connect(renameCommands_.get(), &RenameCommands::directoriesRenamed, navCommands_.get(),
            &NavCommands::refresh);
    checksumCommands_ = std::make_unique<ChecksumCommands>(context_);
    // Several command classes ask for the rename bar's field to be cleared, and each asks through
    // its own signal wired to the same slot.
    connect(checksumCommands_.get(), &ChecksumCommands::renameBarClearRequested, renameBar_,
            &RenameBar::clearField);
    fileOpsCommands_ =
        std::make_unique<FileOpsCommands>(context_, configCommands_->confirmOptions(), *listPages_);
    connect(configCommands_.get(), &ConfigCommands::settingsShown, fileOpsCommands_.get(),
            &FileOpsCommands::showSettings);
    connect(fileOpsCommands_.get(), &FileOpsCommands::renameBarClearRequested, renameBar_,
            &RenameBar::clearField);
    // The toolbar's Delete button sends items to the trash, the same mode as F8. Because
    // fileOpsCommands_ is the context object, the connection ends when that object is destroyed.
    connect(scanButtons_, &ScanButtons::deleteClicked, fileOpsCommands_.get(),
            [this] { fileOpsCommands_->deleteSelectedItems(DeleteMode::Trash); });
    connect(fileOpsCommands_.get(), &FileOpsCommands::treeRefreshRequested, navCommands_.get(),
            &NavCommands::refresh);
    // CopyMoveCommands takes the tree from navCommands_, so it has to be built after the nav
    // commands.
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
    // A listing asked for by split / join runs as Dir *.*, which goes through runScan and replaces
    // the item list.
    connect(splitJoinCommands_.get(), &SplitJoinCommands::listingRequested, this,
            &MainWindow::dirAllClick);
    printCommands_ = std::make_unique<PrintCommands>(context_, *topPanel_);
    connect(configCommands_.get(), &ConfigCommands::settingsShown, printCommands_.get(),
            &PrintCommands::showPrinterName);
    // The print log action is built by the print commands and placed among the log commands. This
    // is why logCommands_ must exist before this line.
    logCommands_->addPrintLogAction(printCommands_->printLogAction());
    // DirCommands keeps a reference to the nav commands, so navCommands_ must outlive it.
    dirCommands_ =
        std::make_unique<DirCommands>(context_, configCommands_->confirmOptions(), *navCommands_);
    // PreferencesCommands works on the config commands object itself rather than on one of its
    // parts.
    preferencesCommands_ =
        std::make_unique<PreferencesCommands>(context_, *configCommands_, *topPanel_);
    connect(configCommands_.get(), &ConfigCommands::settingsShown, preferencesCommands_.get(),
            &PreferencesCommands::showSettings);
    // Clearing bookmarks from the preferences redraws the bookmark list through the same slot that
    // settingsShown uses.
    connect(preferencesCommands_.get(), &PreferencesCommands::bookmarksCleared,
            bookmarkCommands_.get(), &BookmarkCommands::showBookmarks);
    infoCommands_ = std::make_unique<InfoCommands>(context_);
    connect(topPanel_, &TopPanel::informationClicked, infoCommands_.get(),
            &InfoCommands::showInformation);
    helpCommands_ = std::make_unique<HelpCommands>(context_);
    // The top panel's Help button always opens the Jumpstart topic. F1 shows the help topics
    // instead.
    connect(topPanel_, &TopPanel::helpClicked, helpCommands_.get(),
            [this] { helpCommands_->showTopic(HelpCommands::Jumpstart); });
    itemCommands_ = std::make_unique<ItemCommands>(context_, *listPages_);
    connect(itemCommands_.get(), &ItemCommands::renameBarClearRequested, renameBar_,
            &RenameBar::clearField);
    // A new sort order empties the list as Clear does.
    connect(preferencesCommands_.get(), &PreferencesCommands::itemListClearRequested,
            itemCommands_.get(), &ItemCommands::clear);
    // EditCommands works directly on the scan combo, the address bar and the item view. Its "copy
    // items" request becomes a Copy through the copy / move commands, the same as F5.
    editCommands_ = std::make_unique<EditCommands>(
        *this, *criteriaPanel_->scanCombo(), *topPanel_->addressBar(), *listPages_->itemView());
    connect(editCommands_.get(), &EditCommands::copyItemsRequested, copyMoveCommands_.get(),
            [this] { copyMoveCommands_->copyMoveSelectedItems(CopyMoveAction::Copy); });
    // The action is parented to the window, so Qt deletes it with the window. This method adds it
    // to no menu, and its object name is what findChild can find it by.
    auto* resetSize = new QAction(this);
    resetSize->setObjectName(QStringLiteral("Resetwindowsize1"));
    connect(resetSize, &QAction::triggered, this, &MainWindow::resetWindowSize);
    previewCommands_ = std::make_unique<PreviewCommands>(context_, *leftPane_, *listPages_,
                                                         configCommands_->windowSettings());
    connect(configCommands_.get(), &ConfigCommands::settingsShown, previewCommands_.get(),
            &PreviewCommands::showSettings);
    // The preview pane's height is written back into the settings held by the config commands
    // whenever the pane is resized.
    connect(previewCommands_.get(), &PreviewCommands::paneHeightChanged, configCommands_.get(),
            &ConfigCommands::setPreviewHeight);
    connect(previewCommands_.get(), &PreviewCommands::renameBarClearRequested, renameBar_,
            &RenameBar::clearField);
    connect(navCommands_.get(), &NavCommands::previewStopRequested, previewCommands_.get(),
            &PreviewCommands::stopPreview);
    connect(fileOpsCommands_.get(), &FileOpsCommands::focusedEntryViewRequested,
            previewCommands_.get(), &PreviewCommands::viewFocusedEntry);
    // A non-null picture wins: if the preview sends both a picture and text, only the picture is
    // printed and the text is ignored.
    connect(previewCommands_.get(), &PreviewCommands::printRequested, printCommands_.get(),
            [this](const QString& text, const QImage& picture) {
                if (!picture.isNull()) {
                    printCommands_->printPicture(picture);
                    return;
                }
                // The document is a local, so it lives only until printText returns.
                QTextDocument document;
                document.setPlainText(text);
                printCommands_->printText(document);
            });
}

// Reads every command object and creates commandTable_, so it must run after composeCommands.
// buildItemsPopup and followSelection, called from here, depend on commandTable_.
void MainWindow::buildMenus() {
    // "File", "Bookmarks" and "Help" have no mnemonic: Alt+F, Alt+B and Alt+H are the keys of
    // "File info...", "Manage bookmarks" and "Help Topics", and a key with two owners reaches
    // neither.
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("File1"));
    // scanAction_ is kept as a member because setRunActive disables it during runs. The tree's
    // context menu also reuses it.
    scanAction_ = file->addAction(QStringLiteral("Scan"));
    scanAction_->setObjectName(QStringLiteral("Scan1"));
    connect(scanAction_, &QAction::triggered, this, &MainWindow::scanClick);
    // The same QAction objects sit in the File menu and in the tree's menu, so enabling or
    // disabling one changes both places.
    file->addAction(outputCommands_->scanToFileAction());
    file->addAction(outputCommands_->saveAction());
    file->addSeparator();
    file->addAction(printCommands_->printerSetupAction());
    file->addAction(printCommands_->printerFontAction());
    file->addAction(printCommands_->printAction());
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    // Alt+F4 closes the window through QWidget::close.
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    // One command table fills the Edit, View and Items menus and the item list's popup from the
    // item list it is given.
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
    // Must follow the command table's creation, because the popup is filled from it.
    buildItemsPopup();
    // The tree's context menu starts with the scan commands.
    navCommands_->treeMenu()->insertActions(navCommands_->refreshAction(),
                                            {scanAction_, outputCommands_->scanToFileAction()});
    // insertActions places the three directory commands just before "copy directory" in the tree's
    // menu.
    navCommands_->treeMenu()->insertActions(
        navCommands_->copyDirectoryAction(),
        {dirCommands_->createDirectoryAction(), dirCommands_->renameDirectoryAction(),
         dirCommands_->deleteDirectoryAction()});
    // These are appended after the tree menu's existing entries, followed by a separator and the
    // two info commands.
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
    // The file ops confirmation toggles are added in the order confirmActions returns them.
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
    // The popup gets the same commands as the Items menu, so its enabling follows the same table.
    commandTable_->fillContextMenu(itemsPopup_, *this);
    followSelection();
    ItemListView* list = listPages_->itemView();
    // With CustomContextMenu, the view emits customContextMenuRequested instead of showing a menu
    // itself. The point arrives in viewport coordinates, which is why the viewport maps it to the
    // screen.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
        itemsPopup_->popup(list->viewport()->mapToGlobal(at));
    });
}

// The window's key table; the menus' shortcuts are the command table's.
void MainWindow::connectKeys() {
    // FunctionKey entries are the F keys; ShiftLetter entries are Shift plus a letter and are
    // skipped in the typing fields listed below.
    constexpr auto FKey = KeyCondition::FunctionKey;
    constexpr auto ShiftLetter = KeyCondition::ShiftLetter;
    // Each call returns a handler that holds its own action by value, so F5 always copies and F6
    // always moves.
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
             // Shift+V brings the Tree tab forward first, so the preview is toggled on the tab
             // that shows it.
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
    // If no child named Edit1 exists, only the scan box and the address bar count as typing
    // fields.
    if (auto* renameField = renameBar_->findChild<QWidget*>(QStringLiteral("Edit1")))
        typingFields.push_back(renameField);
    // The WindowKeys object is not kept in a member. It receives the window, the key table and the
    // typing fields, all moved in.
    new WindowKeys(this, std::move(keys), std::move(typingFields));
}

// Keys reach only what the menus would offer, so the enabling follows the selection as well.
void MainWindow::followSelection() {
    // The enabling is recomputed on three signals: a click on the list, a change of the core
    // list's selection, and a model reset.
    ItemListView* list = listPages_->itemView();
    connect(list, &ItemListView::listClicked, commandTable_, &CommandTable::updateEnabling);
    connect(listPages_->itemModel(), &ItemListModel::listSelectionChanged, commandTable_,
            &CommandTable::updateEnabling);
    // A model reset covers a list replaced as a whole, for example by a new scan or by Clear,
    // where no selection signal may be sent.
    connect(listPages_->itemModel(), &QAbstractItemModel::modelReset, commandTable_,
            &CommandTable::updateEnabling);
}

}  // namespace kestrix::ui
