/*
 * Builds the preview pane under the tree and carries out its commands: the constructor makes the
 * menu actions, moves the tree's page into a splitter above the panel and wires the bar's buttons
 * and the player's reports to the private slots. viewFile is the hub: it opens or closes the pane
 * from state.showPreview, stops what was shown, then sends the path to showPicture, showText or
 * playMedia by its media kind. The session state's showPreview and saveHeight are shared by the
 * menu check, the bar's show / hide button, a splitter drag and setPreview, and each of them keeps
 * both values in step. The view window and find dialog are made lazily by createDialogs; findClick
 * and floatClick call it first. failureShown_ links playerFailed to playerStopped, so a failure's
 * caption outlives the stop that follows it.
 */
#include "ui/preview/PreviewCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/preview/MediaKind.h"
#include "core/preview/PositionText.h"
#include "core/preview/TextPreview.h"
#include "core/scan/ItemEntry.h"
#include "ui/QtText.h"
#include "ui/models/ItemListModel.h"
#include "ui/nav/LeftPane.h"
#include "ui/preview/PreviewDisplay.h"
#include "ui/preview/PreviewPanel.h"
#include "ui/preview/PreviewPlayer.h"
#include "ui/preview/TextFindDialog.h"
#include "ui/preview/ViewWindow.h"
#include "ui/widgets/CommandActions.h"
#include "ui/widgets/ListPages.h"

namespace kestrix::ui {

namespace {

// The pane's height at or below which it counts as closed, in the constructor, setPaneHeight
// callers and paneResizedByHand alike.
constexpr int kCollapsed = PreviewPanel::CollapsedHeight;
constexpr int kOpenedHeight = 181;  // until the settings or the user say otherwise
constexpr qint64 kIntroMs = 30000;  // "Skip intro" starts this far in
const QColor kStatusGrey = Qt::gray;
// Caption colour while a file plays (playerProgressed).
const QColor kPlayingColour(255, 69, 0);

// A file URL that names the exact bytes of `path`, also where they are not valid UTF-8.
QUrl fileUrl(const std::string& path) {
    // The explicit size copies every byte of the path, including any that a C string would end at.
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QUrl::fromEncoded(QByteArrayLiteral("file://") + bytes.toPercentEncoding("/"));
}

// A 640 by 480 size gives "640 x 480", for the status bar and the view window.
QString sizeText(QSize size) {
    return QString::number(size.width()) + QStringLiteral(" x ") + QString::number(size.height());
}

}  // namespace

// The main window is the parent, so this object lives and dies with it.
PreviewCommands::PreviewCommands(const WindowContext& context, LeftPane& leftPane, ListPages& lists,
                                 WindowSettings& window)
    : QObject(&context.window),
      context_(context),
      leftPane_(leftPane),
      lists_(lists),
      window_(window) {
    setObjectName(QStringLiteral("PreviewCommands"));
    showPreview_ =
        commandAction(this, QStringLiteral("Show Preview"), QStringLiteral("ShowPreview1"));
    showPreview_->setCheckable(true);
    connect(showPreview_, &QAction::triggered, this, &PreviewCommands::showPreviewClicked);
    viewText_ =
        commandAction(this, QStringLiteral("(pre)View as text"), QStringLiteral("Viewtext2"));
    viewTextContext_ =
        commandAction(this, QStringLiteral("(pre)View as text"), QStringLiteral("Viewtext3"));
    play_ = commandAction(this, QStringLiteral("Play"), QStringLiteral("Play1"));
    playContext_ = commandAction(this, QStringLiteral("Play"), QStringLiteral("Playselected1"));
    // Both "(pre)View as text" actions share one slot, and both "Play" actions share another.
    for (QAction* action : {viewText_, viewTextContext_})
        connect(action, &QAction::triggered, this, &PreviewCommands::viewAsText);
    for (QAction* action : {play_, playContext_})
        connect(action, &QAction::triggered, this, &PreviewCommands::playSelectedItems);

    // Made without a parent: buildSplitter adds it to the splitter, which then owns it.
    panel_ = new PreviewPanel;
    buildSplitter(leftPane);
    connectBar();
    // A stored height at or below the collapsed one would reopen the pane closed, so it is
    // replaced by the default.
    if (context_.state.saveHeight <= kCollapsed)
        context_.state.saveHeight = kOpenedHeight;
    // Changing the left pane's tab stops the preview.
    connect(&leftPane_, &QTabWidget::currentChanged, this, [this] { stopPreview(); });
    // Last, because it sizes the splitter and sets the bar that are built above.
    showSettings();
}

PreviewCommands::~PreviewCommands() = default;

// The "Tree" page holds the tree's pane already: it moves into the top of a splitter whose
// bottom is the preview.
void PreviewCommands::buildSplitter(LeftPane& leftPane) {
    QVBoxLayout* page = leftPane.treePage();
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->setObjectName(QStringLiteral("Splitter2"));
    splitter_->setChildrenCollapsible(false);
    // takeAt(0) empties the page one item at a time; its widgets move into the splitter in their
    // order, and items that hold no widget are deleted with their item.
    while (QLayoutItem* item = page->takeAt(0)) {
        if (QWidget* widget = item->widget())
            splitter_->addWidget(widget);
        delete item;
    }
    // The panel goes last, so index 0 is the tree's pane; setPaneHeight gives that index whatever
    // the panel does not take.
    splitter_->addWidget(panel_);
    // A taller or lower window changes the tree, not the preview.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(splitter_->indexOf(panel_), 0);
    page->addWidget(splitter_);
    // A drag of the handle updates the setting and the menu check through paneResizedByHand.
    connect(splitter_, &QSplitter::splitterMoved, this, &PreviewCommands::paneResizedByHand);
    // Signal to signal: the panel's own height report leaves this object as paneHeightChanged.
    connect(panel_, &PreviewPanel::heightChanged, this, &PreviewCommands::paneHeightChanged);
}

void PreviewCommands::connectBar() {
    PreviewBar* bar = panel_->bar();
    // The button and a click on the bar's free area both flip the menu check's current state.
    connect(bar->showHideButton(), &QToolButton::clicked, this,
            [this] { showPreviewClicked(!showPreview_->isChecked()); });
    connect(bar, &PreviewBar::freeAreaClicked, this,
            [this] { showPreviewClicked(!showPreview_->isChecked()); });
    connect(bar->copyButton(), &QToolButton::clicked, this, &PreviewCommands::copyClick);
    connect(bar->printButton(), &QToolButton::clicked, this, &PreviewCommands::printClick);
    connect(bar->findButton(), &QToolButton::clicked, this, &PreviewCommands::findClick);
    connect(bar->floatButton(), &QToolButton::clicked, this, &PreviewCommands::floatClick);
    // "Skip intro" is written straight into the window settings; playMedia reads the check box
    // itself.
    connect(bar->skipIntro(), &QCheckBox::toggled, this,
            [this](bool on) { window_.skipIntro = on; });
    // Wheel zooms of the picture end up in the status bar.
    connect(panel_->display(), &PreviewDisplay::zoomed, this, &PreviewCommands::zoomed);
    PreviewPlayer* player = bar->player();
    connect(player, &PreviewPlayer::progressed, this, &PreviewCommands::playerProgressed);
    connect(player, &PreviewPlayer::stopped, this, &PreviewCommands::playerStopped);
    connect(player, &PreviewPlayer::failed, this, &PreviewCommands::playerFailed);
}

// Runs once: later calls return here, so each object has one view window and one find dialog, both
// parented to the main window.
void PreviewCommands::createDialogs() {
    if (viewWindow_ != nullptr)
        return;
    viewWindow_ = new ViewWindow(&context_.window);
    // The view window's wheel zooms the display; `used` is false when no picture shows, so the
    // window can handle the wheel itself.
    connect(viewWindow_, &ViewWindow::wheelTurned, this,
            [this](bool enlarge, bool& used) { used = panel_->display()->zoom(enlarge); });
    findDialog_ = new TextFindDialog(*panel_->display()->textView(), &context_.window);
    connect(findDialog_, &TextFindDialog::notFound, this, [this](const QString& text) {
        // Searching for "abc" in vain reports "abc - Not Found".
        context_.ui.showMessage(MessageKind::Information, toUtf8String(text) + " - Not Found");
    });
}

// Read by viewAsText and playSelectedItems, which do nothing while it is set.
void PreviewCommands::setRunActive(bool active) {
    runActive_ = active;
}

void PreviewCommands::showSettings() {
    const SessionState& state = context_.state;
    // setChecked emits toggled, not triggered, so showPreviewClicked does not run here.
    showPreview_->setChecked(state.showPreview);
    panel_->bar()->skipIntro()->setChecked(window_.skipIntro);
    panel_->bar()->showPaneState(state.showPreview);
    if (state.showPreview)
        restoreHeight();
    else
        setPaneHeight(kCollapsed);
}

// Floating, only the view window's visibility counts; docked, the setting must be on and the
// "Tree" tab current.
bool PreviewCommands::previewVisible() const {
    if (floating_)
        return viewWindow_ != nullptr && viewWindow_->isVisible();
    return context_.state.showPreview &&
           leftPane_.currentIndex() == static_cast<int>(LeftTab::Tree);
}

std::string PreviewCommands::focusedPath() const {
    const ItemList& items = context_.items;
    const std::ptrdiff_t focused = items.focused();
    // A negative index means nothing is focused; an empty path is what every caller takes as
    // nothing to show.
    if (focused < 0 || static_cast<std::size_t>(focused) >= items.size())
        return {};
    return getItemListFilename(items.line(static_cast<std::size_t>(focused)),
                               context_.state.sortOutput);
}

void PreviewCommands::viewFocusedEntry() {
    const std::string path = focusedPath();
    if (previewVisible() && !path.empty())
        viewFile(path, false);
}

void PreviewCommands::setPaneHeight(int height) {
    // Example: sizes {300, 200} and height 181 give a total of 500, so the result is {319, 181}.
    QList<int> sizes = splitter_->sizes();
    const int panelIndex = splitter_->indexOf(panel_);
    int total = 0;
    for (int size : sizes)
        total += size;
    // Before the splitter is laid out its sizes can sum to zero; its height, or at least room for
    // the pane plus a collapsed tree, stands in.
    if (total <= 0)
        total = std::max(splitter_->height(), height + kCollapsed);
    sizes[panelIndex] = height;
    // Clamped at zero, so a pane taller than the total leaves the tree at nothing rather than
    // negative.
    sizes[0] = std::max(0, total - height);
    splitter_->setSizes(sizes);
}

int PreviewCommands::paneHeight() const {
    // value() yields 0 when the panel's index is missing, which callers read as collapsed.
    return splitter_->sizes().value(splitter_->indexOf(panel_));
}

void PreviewCommands::collapse() {
    setPaneHeight(kCollapsed);
}

void PreviewCommands::restoreHeight() {
    // Only a closed pane is reopened; an open pane keeps the height it has.
    if (paneHeight() <= kCollapsed)
        setPaneHeight(context_.state.saveHeight);
}

// Panel5Resize, for a drag of the splitter: a pane dragged down to its collapsed height turns
// the preview off, one dragged up turns it on and keeps its height for the next SetPreview.
void PreviewCommands::paneResizedByHand() {
    const int height = paneHeight();
    const bool shown = height > kCollapsed;
    context_.state.showPreview = shown;
    showPreview_->setChecked(shown);
    panel_->bar()->showPaneState(shown);
    // A drag down to closed leaves saveHeight at the last open height, so reopening returns to it.
    if (shown)
        context_.state.saveHeight = height;
}

void PreviewCommands::togglePreview() {
    // Shift+V first brings the "Tree" tab forward, so the pane it opens is visible.
    showTreeTab();
    showPreviewClicked(!showPreview_->isChecked());
}

void PreviewCommands::showPreviewClicked(bool on) {
    // Called from the bar too, so the menu check is set here to follow the new state.
    showPreview_->setChecked(on);
    context_.state.showPreview = on;
    setPreview();
}

void PreviewCommands::setPreview() {
    SessionState& state = context_.state;
    panel_->bar()->showPaneState(state.showPreview);
    // Opening: the saved height comes back and the focused file is shown, but only while the item
    // list is showing.
    if (state.showPreview) {
        setPaneHeight(state.saveHeight);
        const std::string path = focusedPath();
        if (lists_.itemsShowing() && !path.empty())
            viewFile(path, false);
        return;
    }
    stopPreview();
    // Closing: an open height is kept first, so the next opening restores it.
    if (paneHeight() > kCollapsed)
        state.saveHeight = paneHeight();
    collapse();
}

void PreviewCommands::stopPreview() {
    PreviewPlayer* player = panel_->bar()->player();
    // The player is closed first; failureShown_ is then cleared so the next stop shows "No
    // preview" again.
    player->close();
    failureShown_ = false;
    PreviewDisplay* display = panel_->display();
    display->showVideo(false);
    display->showCaption(QStringLiteral("No preview"), kStatusGrey);
    // The caption is set before the views are cleared; it lies under them and shows once they are
    // hidden.
    display->clearViews();
}

bool PreviewCommands::playing() const {
    return panel_->bar()->player()->playing();
}

void PreviewCommands::closePlayer() {
    panel_->bar()->player()->close();
}

void PreviewCommands::showTreeTab() {
    leftPane_.showTab(LeftTab::Tree);
}

void PreviewCommands::showTreeTabUnlessFloating() {
    // While the view window is up the tab stays as it is, since the display lives in that window.
    if (viewWindow_ == nullptr || !viewWindow_->isVisible())
        showTreeTab();
}

void PreviewCommands::showLoading() {
    panel_->display()->showCaption(QStringLiteral("Loading..."), kStatusGrey);
}

// ViewFile: pictures, texts and media by their extension; `forceText` shows any file as text
// (a media file still plays afterwards).
void PreviewCommands::viewFile(const std::string& path, bool forceText) {
    // With the setting off nothing is loaded: any earlier preview is stopped and the pane is
    // closed.
    if (!context_.state.showPreview) {
        stopPreview();
        collapse();
        panel_->bar()->showPaneState(false);
        return;
    }
    panel_->bar()->showPaneState(true);
    restoreHeight();
    // Closes a playing file and clears the previous views before the new one is shown.
    stopPreview();
    // The kinds are tested one after another, not as alternatives: with forceText a picture is
    // drawn, then showText's stopPreview clears it, and only the text remains.
    const MediaKind kind = mediaKind(path);
    if (kind == MediaKind::Picture)
        showPicture(path);
    if (forceText || kind == MediaKind::Text)
        showText(path);
    if (isMedia(kind))
        playMedia(path, kind == MediaKind::Video);
}

void PreviewCommands::showPicture(const std::string& path) {
    showLoading();
    showTreeTabUnlessFloating();
    PreviewDisplay* display = panel_->display();
    std::string bytes;
    QImage picture;
    // A failed read leaves the image null, which ends in "Invalid graphic".
    if (context_.fs.readWholeFile(path, bytes))
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                             static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX)));
    if (picture.isNull()) {
        display->clearViews();
        display->showCaption(QStringLiteral("Invalid graphic"), kStatusGrey);
        return;
    }
    // The caption is emptied so no status text sits under the picture.
    display->showCaption(QString(), kStatusGrey);
    display->showPicture(picture);
    const QString size = sizeText(picture.size());
    // The status bar and, when it exists, the view window both show the size, e.g. "1920 x 1080".
    context_.ui.setStatus(toUtf8String(size));
    if (viewWindow_ != nullptr)
        viewWindow_->showPictureSize(size);
}

// Only the start of the file is read (at most kTextPreviewBytes): a huge log is never loaded.
void PreviewCommands::showText(const std::string& path) {
    showLoading();
    showTreeTabUnlessFloating();
    stopPreview();
    std::string text;
    // A failed read shows an empty text view rather than whatever the string held.
    if (!readTextPreview(context_.fs, path, text))
        text.clear();
    panel_->display()->showText(toQString(text));
}

void PreviewCommands::playMedia(const std::string& path, bool video) {
    showTreeTabUnlessFloating();
    showLoading();
    PreviewDisplay* display = panel_->display();
    display->clearViews();
    // With no path the views stay cleared under "Loading..." and no player is opened.
    if (path.empty())
        return;
    display->showVideo(video);
    // Cleared so that only a failure of this file keeps its failure caption after the stop.
    failureShown_ = false;
    // With "Skip intro" checked playback starts at 30000 ms, else at the start.
    const qint64 start = panel_->bar()->skipIntro()->isChecked() ? kIntroMs : 0;
    panel_->bar()->player()->open(fileUrl(path), display->videoOutput(), start);
}

// MediaPlayer1Notify: the position and the length while the file plays.
void PreviewCommands::playerProgressed(qint64 positionMs, qint64 lengthMs) {
    panel_->display()->showCaption(QString::fromStdString(playingText(positionMs, lengthMs)),
                                   kPlayingColour);
}

void PreviewCommands::playerStopped() {
    // After playerFailed the "Load failed." or "Play failed." caption stays instead of "No
    // preview".
    if (!failureShown_)
        panel_->display()->showCaption(QStringLiteral("No preview"), kStatusGrey);
}

void PreviewCommands::playerFailed(bool loading) {
    failureShown_ = true;
    panel_->display()->showVideo(false);
    // `loading` tells a file that could not be opened from one that failed while playing.
    panel_->display()->showCaption(
        loading ? QStringLiteral("Load failed.") : QStringLiteral("Play failed."), kStatusGrey);
}

void PreviewCommands::viewAsText() {
    const std::string path = focusedPath();
    // Does nothing during a scan or batch, or when no entry is focused.
    if (runActive_ || path.empty())
        return;
    SessionState& state = context_.state;
    const bool showPreview = state.showPreview;
    // Forced on only for this call, so viewFile opens the pane instead of closing it; the setting
    // and the menu check are the same afterwards.
    state.showPreview = true;
    showTreeTab();
    viewFile(path, true);
    state.showPreview = showPreview;
}

void PreviewCommands::playSelectedItems() {
    // Both this object's flag and the host's own run state must be clear.
    if (runActive_ || context_.host.runActive())
        return;
    // The play loop is handed to runBatch with this object as its MediaPreview, through which it
    // views files, stops and tests the player.
    context_.host.runBatch([this] {
        PlayEnvironment env{context_.state, context_.ui, context_.log};
        kestrix::playSelectedItems(env, context_.items, *this);
    });
    // Emitted once runBatch has returned.
    emit renameBarClearRequested();
}

// Image to clipboard: the picture, or all of the text.
void PreviewCommands::copyClick() {
    PreviewDisplay* display = panel_->display();
    // A shown picture wins over text; when neither shows nothing is copied.
    if (display->pictureShown()) {
        QGuiApplication::clipboard()->setImage(display->pictureView()->image());
    } else if (display->textShown()) {
        // The whole text is selected and stays selected after the copy.
        display->textView()->selectAll();
        display->textView()->copy();
    }
}

void PreviewCommands::printClick() {
    PreviewDisplay* display = panel_->display();
    // Exactly one argument carries content; when neither view shows nothing is emitted.
    if (display->pictureShown())
        emit printRequested(QString(), display->pictureView()->image());
    else if (display->textShown())
        emit printRequested(display->textView()->toPlainText(), QImage());
}

// SpeedButton2Click: only while text shows; its selection is what to find.
void PreviewCommands::findClick() {
    PreviewDisplay* display = panel_->display();
    if (!display->textShown())
        return;
    createDialogs();
    // The selection starts the search; per Qt, a selection over several lines arrives with U+2029
    // where the line breaks were.
    findDialog_->open(display->textView()->textCursor().selectedText());
}

// SpeedButton4Click: the bar and the display move into the view window and back.
void PreviewCommands::floatClick() {
    // The view window must exist before anything moves into it, and a playing file is closed
    // before the move.
    createDialogs();
    if (playing())
        closePlayer();
    PreviewBar* bar = panel_->bar();
    PreviewDisplay* display = panel_->display();
    floating_ = !floating_;
    bar->floatButton()->setText(floating_ ? QStringLiteral("Dock") : QStringLiteral("Float"));
    // The show / hide button is disabled and hidden while floating, so the pane cannot be
    // collapsed from the moved bar.
    bar->showHideButton()->setEnabled(!floating_);
    bar->showHideButton()->setVisible(!floating_);
    if (floating_) {
        viewWindow_->hold(bar, display);
        // Showing the picture again resets it to fill the display at its new size in the window,
        // dropping any zoom.
        if (display->pictureShown())
            display->showPicture(display->pictureView()->image());
        viewWindow_->show();
    } else {
        panel_->dock();
        viewWindow_->hide();
    }
}

void PreviewCommands::zoomed(QSize size) {
    // Each zoom step puts the new view size, e.g. "440 x 330", in the status bar.
    context_.ui.setStatus(toUtf8String(sizeText(size)));
}

}  // namespace kestrix::ui
