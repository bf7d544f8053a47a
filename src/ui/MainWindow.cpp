#include "ui/MainWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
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
#include "ui/models/ActivityLogModel.h"
#include "ui/models/ItemListModel.h"
#include "ui/widgets/ItemListView.h"
#include "ui/widgets/TrayIcon.h"

namespace kestrix::ui {

MainWindow::MainWindow(FileSystem& fs, const Clock& clock, QWidget* parent)
    : QMainWindow(parent),
      fs_(fs),
      clock_(clock),
      log_(clock),
      output_(state_, log_, fs, *this, clock),
      driver_(state_, criteria_, items_, log_, fs, *this, clock) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Kestrix ") + QString::fromStdString(state_.version));
    setMinimumSize(720, 486);
    resize(734, 560);
    items_.setSorted(isSortedLayout(state_.sortOutput));
    // QApplication has set the locale from the environment by now.
    state_.numberSeparators = localeNumberSeparators();

    topPanel_ = new TopPanel;
    // The directory tree pane takes the first place of this splitter when it arrives.
    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(buildRightPanel());

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topPanel_);
    layout->addWidget(splitter_, 1);
    setCentralWidget(central);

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

    buildMenus();
    buildLogMenu();
    connectKeys();
    connect(topPanel_, &TopPanel::browseClicked, this, &MainWindow::browseDirectories);
    connect(topPanel_, &TopPanel::saveItemListClicked, this, &MainWindow::saveItemListClick);
    connect(topPanel_, &TopPanel::exitClicked, this, &QWidget::close);

    trayIcon_ = new TrayIcon(this);
    connect(trayIcon_, &TrayIcon::restoreRequested, this, &MainWindow::restoreFromTray);
    connect(trayIcon_, &TrayIcon::exitRequested, this, &QWidget::close);

    giveFileNamesStartValues();
    driver_.setOutputFile(
        &output_, [this] { return chooseOutputFile(); }, toUtf8String(windowTitle()));

    criteria_ = criteriaPanel_->criteria();
    setSelectedDir(state_.selectedDir);
}

MainWindow::~MainWindow() {
    // Child widgets still signal while they are torn down after this body has run (a combo box
    // clearing, a tab page going); none of that may reach the part of this window that is gone.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // The models watch core objects of this window, which go before its child widgets do.
    delete listPages_;
    delete itemModel_;
    delete logModel_;
}

QWidget* MainWindow::buildRightPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("RightPanel"));
    panel->setMinimumWidth(362);
    criteriaPanel_ = new CriteriaPanel(clock_, panel);
    // Room the criteria do not need goes to the lists.
    criteriaPanel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    scanButtons_ = new ScanButtons(state_.custOpt, panel);
    listPages_ = buildListPages();

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(criteriaPanel_);
    layout->addWidget(scanButtons_);
    layout->addWidget(listPages_, 1);

    connect(criteriaPanel_, &CriteriaPanel::criteriaChanged, this, &MainWindow::criteriaEdited);
    connect(criteriaPanel_, &CriteriaPanel::argumentEntered, this, &MainWindow::argumentEntered);
    connect(scanButtons_, &ScanButtons::scanClicked, this, &MainWindow::scanClick);
    connect(scanButtons_, &ScanButtons::dirAllClicked, this, &MainWindow::dirAllClick);
    connect(scanButtons_, &ScanButtons::stopClicked, this, &MainWindow::stopClick);
    connect(scanButtons_, &ScanButtons::customScanChosen, this, &MainWindow::customScan);
    return panel;
}

QTabWidget* MainWindow::buildListPages() {
    auto* pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("ListPages"));

    itemModel_ = new ItemListModel(items_, this);
    listBox1_ = new ItemListView(itemModel_);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    listBox1_->setToolTip(QStringLiteral("Items that match selection criteria"));
    connect(listBox1_, &ItemListView::listClicked, this, &MainWindow::listBox1Click);

    logModel_ = new ActivityLogModel(log_, this);
    listBox2_ = new QListView;
    listBox2_->setObjectName(QStringLiteral("ListBox2"));
    listBox2_->setUniformItemSizes(true);
    listBox2_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listBox2_->setModel(logModel_);

    pages->addTab(listBox1_, QStringLiteral("Items"));
    pages->addTab(listBox2_, QStringLiteral("Log"));
    return pages;
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    scanAction_ = file->addAction(QStringLiteral("Scan"));
    scanAction_->setObjectName(QStringLiteral("Scan1"));
    connect(scanAction_, &QAction::triggered, this, &MainWindow::scanClick);
    scanToFileAction_ = file->addAction(QStringLiteral("Scan to File"));
    scanToFileAction_->setObjectName(QStringLiteral("ScantoFile1"));
    connect(scanToFileAction_, &QAction::triggered, this, &MainWindow::scanToFileClick);
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("Savescanresults1"));
    save->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    connect(save, &QAction::triggered, this, &MainWindow::saveItemListClick);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    itemsMenu_ = menuBar()->addMenu(QStringLiteral("&Items"));
    itemsMenu_->setObjectName(QStringLiteral("Items1"));
    findAction_ = itemsMenu_->addAction(QStringLiteral("Find"));
    findAction_->setObjectName(QStringLiteral("Find1"));
    findAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(findAction_, &QAction::triggered, this, &MainWindow::findClick);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    logStopwatchAction_ = options->addAction(QStringLiteral("Log Stopwatch"));
    logStopwatchAction_->setObjectName(QStringLiteral("LogStopwatch1"));
    logStopwatchAction_->setCheckable(true);
    logAllAction_ = options->addAction(QStringLiteral("Log all commands"));
    logAllAction_->setObjectName(QStringLiteral("LogAll1"));
    logAllAction_->setCheckable(true);
    connect(logStopwatchAction_, &QAction::triggered, this,
            [this](bool on) { log_.setLogStopwatch(on); });
    connect(logAllAction_, &QAction::triggered, this, [this](bool on) {
        log_.setLogAll(on);
        showLogSwitches();
    });
    options->addSeparator();
    resetAction_ = options->addAction(QStringLiteral("Reset selection criteria"));
    resetAction_->setObjectName(QStringLiteral("Reset1"));
    connect(resetAction_, &QAction::triggered, this, &MainWindow::resetSelectionCriteria);
    showLogSwitches();
}

void MainWindow::showLogSwitches() {
    logStopwatchAction_->setChecked(log_.logStopwatch());
    logAllAction_->setChecked(log_.logAll());
}

void MainWindow::connectKeys() {
    auto* keys = new WindowKeys(this);
    connect(keys, &WindowKeys::escapeReleased, this, &MainWindow::stopClick);
    connect(keys, &WindowKeys::f3Released, this, &MainWindow::dirAllClick);
    connect(keys, &WindowKeys::f4Released, this, &MainWindow::startScanKey);
}

void MainWindow::criteriaEdited() {
    criteria_ = criteriaPanel_->criteria();
}

void MainWindow::setSelectedDir(const std::string& dir) {
    state_.selectedDir = dir;
    topPanel_->showAddress(dir == ThisPC ? QString::fromLatin1(ThisPC.data(), ThisPC.size())
                                         : QFile::decodeName(QByteArray::fromStdString(dir)));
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

void MainWindow::browseDirectories() {
    const QString start = state_.selectedDir == ThisPC
                              ? QDir::homePath()
                              : QFile::decodeName(QByteArray::fromStdString(state_.selectedDir));
    const QString dir =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Browse directories"), start);
    if (!dir.isEmpty())
        setSelectedDir(withTrailingSeparator(toPathBytes(dir)));
}

// ListBox1Click: the clicked entry's full name with its attributes read live, or the number of
// selected entries.
void MainWindow::listBox1Click() {
    const std::ptrdiff_t focused = items_.focused();
    if (focused < 0 || static_cast<std::size_t>(focused) >= items_.size())
        return;
    if (items_.selectedCount() >= 2) {
        setStatus(std::to_string(items_.selectedCount()) + " items selected");
        return;
    }
    const std::string name =
        getItemListFilename(items_.line(static_cast<std::size_t>(focused)), state_.sortOutput);
    const std::optional<std::uint32_t> attributes = fs_.attributes(name);
    setStatus(attributes ? name + attributeLetters(*attributes) : name);
}

}  // namespace kestrix::ui
