#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "core/config/SessionState.h"

class QDialog;
class QTextBrowser;
class QWidget;

namespace kestrix::ui {

// Opens the program's help: HTML pages named after their topic numbers ("1020.html"), with the
// contents on "index.html", in the folder beside the program (`HelpName`: the build tree) or
// installed under <prefix>/share/kestrix/help beside <prefix>/bin. A topic opens in a small
// help window of ours (HelpWindow, its page in HelpBrowser, where links between topics work)
// or, where the user prefers, in the desktop's browser. A topic without a page opens the
// contents.
class HelpViewer : public QObject {
    Q_OBJECT

public:
    HelpViewer(const SessionState& state, QWidget& window);
    ~HelpViewer() override;

    // The folder holding the pages, with a trailing '/'; empty when none is found.
    QString helpFolder() const;
    // The page of `topic`, or the contents page when the topic has none.
    QUrl topicUrl(int topic) const;
    QUrl contentsUrl() const;

    void setUseDesktopBrowser(bool on) { useDesktopBrowser_ = on; }
    // How a page or web address is handed to the desktop (QDesktopServices::openUrl); tests
    // replace it.
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { openUrl_ = std::move(opener); }
    // Hands a web address to the desktop.
    bool openAddress(const QUrl& url) const { return openUrl_(url); }

    // The help window, made the first time a page opens.
    QDialog* window() const { return window_; }

public slots:
    void showTopic(int topic);
    void showContents();

private:
    void show(const QUrl& page);

    const SessionState& state_;
    QWidget& parent_;
    bool useDesktopBrowser_ = false;
    std::function<bool(const QUrl&)> openUrl_;
    QDialog* window_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

}  // namespace kestrix::ui
