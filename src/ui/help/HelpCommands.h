#pragma once

#include <QList>
#include <QObject>

#include "ui/WindowContext.h"

class QAction;

namespace kestrix::ui {

class HelpViewer;

// The Help menu's help entries: "&Help Topics" (Alt+H, F1: the contents), "Jumpstart" (also the
// tool button "Help (F1)"), "Keyboard", "&License", "&What's new" (topics 1020, 1030, 1040,
// 1060) and "Online Help" (the web address `onlineHelp`, handed to the desktop). Every dialog's
// Help button reaches showTopic through its signal helpRequested(int).
class HelpCommands : public QObject {
    Q_OBJECT

public:
    static constexpr int Jumpstart = 1020;
    static constexpr int Keyboard = 1030;
    static constexpr int License = 1040;
    static constexpr int WhatsNew = 1060;

    explicit HelpCommands(const WindowContext& context);
    ~HelpCommands() override;

    HelpViewer& viewer() { return *viewer_; }
    // The entries in their menu order.
    QList<QAction*> actions() const { return actions_; }

    // Connects the signal helpRequested(int) of every dialog below `window` that has one.
    void connectDialogs(QWidget& window);

public slots:
    // "&Help Topics", F1: the contents.
    void showHelpTopics();
    void showTopic(int topic);
    void showOnlineHelp();

private:
    QAction* addAction(const QString& caption, const QString& name);

    WindowContext context_;
    HelpViewer* viewer_ = nullptr;
    QList<QAction*> actions_;
};

}  // namespace kestrix::ui
