/*
 * Finds the help pages on disk and shows them, either through the desktop's opener or in a dialog
 * with a text browser. helpFolder is worked out again on every lookup, trying the folder named by
 * helpName before the installed share folder; topicUrl and contentsUrl build on it. show picks the
 * display, creates the dialog on first use and attaches it to whichever modal window is active.
 */
#include "ui/help/HelpViewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/QtText.h"

namespace kestrix::ui {

namespace {

const QString ContentsPage = QStringLiteral("index.html");

}  // namespace

HelpViewer::HelpViewer(const SessionState& state, QWidget& window)
    : QObject(&window),
      state_(state),
      parent_(window),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

HelpViewer::~HelpViewer() = default;

QString HelpViewer::helpFolder() const {
    const QString besideProgram = QFile::decodeName(state_.helpName.c_str());
    // programStartDir is joined directly to the relative part, so it needs a trailing separator;
    // cleanPath then folds away the '..', e.g. /usr/bin/ gives /usr/share/kestrix/help/.
    const QString installed = QDir::cleanPath(QFile::decodeName(state_.programStartDir.c_str()) +
                                              QStringLiteral("../share/kestrix/help")) +
                              QLatin1Char('/');
    for (const QString& folder : {besideProgram, installed}) {
        // The first folder holding the contents page wins, and it is returned with a trailing '/'
        // so that a page name can be appended directly.
        if (!folder.isEmpty() && QFileInfo::exists(folder + ContentsPage))
            return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    }
    // With no folder found, every page built from this result is a bare file name.
    return {};
}

QUrl HelpViewer::contentsUrl() const {
    return QUrl::fromLocalFile(helpFolder() + ContentsPage);
}

QUrl HelpViewer::topicUrl(int topic) const {
    const QString page = helpFolder() + QString::number(topic) + QStringLiteral(".html");
    // A topic with no page falls back to the contents, e.g. topic 1060 without 1060.html opens
    // index.html.
    return QFileInfo::exists(page) ? QUrl::fromLocalFile(page) : contentsUrl();
}

void HelpViewer::showTopic(int topic) {
    show(topicUrl(topic));
}

void HelpViewer::showContents() {
    show(contentsUrl());
}

void HelpViewer::show(const QUrl& page) {
    // If the desktop opener reports failure, the page still opens in the help window.
    if (useDesktopBrowser_ && openUrl_(page))
        return;
    if (!window_) {
        window_ = new QDialog(&parent_);
        window_->setObjectName(QStringLiteral("HelpWindow"));
        window_->setWindowTitle(QStringLiteral("Kestrix - Help"));
        browser_ = new QTextBrowser(window_);
        browser_->setObjectName(QStringLiteral("HelpBrowser"));
        browser_->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser_);
        window_->resize(640, 520);
    }
    // Asked from a modal dialog's Help button, the window belongs to that dialog, which would
    // otherwise keep it from taking any input.
    QWidget* owner = QApplication::activeModalWidget();
    // With no modal window active, the main window owns the help window.
    if (!owner)
        owner = &parent_;
    if (window_->parentWidget() != owner)
        window_->setParent(owner, window_->windowFlags());
    browser_->setSource(page);
    // Raising and activating also bring an already open help window to the front.
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace kestrix::ui
