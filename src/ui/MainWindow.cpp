#include "ui/MainWindow.h"

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/base/AbsolutePath.h"
#include "core/base/Attributes.h"
#include "core/scan/ItemEntry.h"
#include "platform/LocaleText.h"
#include "ui/CriteriaPanel.h"
#include "ui/QtText.h"
#include "ui/ScanButtons.h"
#include "ui/TopPanel.h"
#include "ui/bookmarks/BookmarkCommands.h"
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
