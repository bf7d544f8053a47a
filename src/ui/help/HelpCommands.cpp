/*
 * Builds the Help menu's actions and routes each one to the HelpViewer this object creates: the
 * contents, four fixed topic pages, and the online help address taken from the session state.
 * Every action is made through addAction, which records it in actions_, so the menu receives them
 * in creation order. connectDialogs links dialogs to showTopic by signal name at run time, so it
 * only reaches dialogs that already exist when it is called.
 */
#include "ui/help/HelpCommands.h"

#include <QAction>
#include <QDialog>
#include <QUrl>

#include "ui/QtText.h"
#include "ui/help/HelpViewer.h"
#include "ui/widgets/CommandActions.h"

namespace kestrix::ui {

// The window is the QObject parent, so Qt deletes this object with the main window; the viewer is
// made with the same window as its parent.
HelpCommands::HelpCommands(const WindowContext& context)
    : QObject(&context.window),
      context_(context),
      viewer_(new HelpViewer(context.state, context.window)) {
    QAction* topics = addAction(QStringLiteral("&Help Topics"), QStringLiteral("HelpTopics1"));
    topics->setShortcut(QKeySequence(Qt::ALT | Qt::Key_H));
    connect(topics, &QAction::triggered, this, &HelpCommands::showHelpTopics);
    // Caption, object name and topic number of each page entry; the loop turns them into actions
    // in this order, right after Help Topics.
    const struct {
        const char* caption;
        const char* name;
        int topic;
    } pages[] = {{"Jumpstart", "Jumpstart1", Jumpstart},
                 {"Keyboard", "Keyboard1", Keyboard},
                 {"&License", "License1", License},
                 {"&What's new", "Whatsnew1", WhatsNew}};
    for (const auto& page : pages) {
        QAction* action = addAction(QString::fromUtf8(page.caption), QString::fromUtf8(page.name));
        // The topic is captured by value because `page` only lives for one pass of the loop.
        connect(action, &QAction::triggered, this,
                [this, topic = page.topic] { showTopic(topic); });
    }
    QAction* online = addAction(QStringLiteral("Online Help"), QStringLiteral("OnlineHelp1"));
    connect(online, &QAction::triggered, this, &HelpCommands::showOnlineHelp);
}

HelpCommands::~HelpCommands() = default;

QAction* HelpCommands::addAction(const QString& caption, const QString& name) {
    QAction* action = commandAction(this, caption, name);
    actions_.append(action);
    return action;
}

void HelpCommands::connectDialogs(QWidget& window) {
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
        // The dialogs share no type that declares this signal, so it is looked up by name in the
        // meta-object; UniqueConnection keeps a repeated call from linking a dialog twice and
        // running showTopic twice per click.
        if (dialog->metaObject()->indexOfSignal("helpRequested(int)") >= 0) {
            connect(dialog, SIGNAL(helpRequested(int)), this, SLOT(showTopic(int)),
                    Qt::UniqueConnection);
        }
    }
}

void HelpCommands::showHelpTopics() {
    viewer_->showContents();
}

void HelpCommands::showTopic(int topic) {
    viewer_->showTopic(topic);
}

void HelpCommands::showOnlineHelp() {
    // The address goes through the viewer's opener, so a test that replaces the opener also sees
    // this address.
    viewer_->openAddress(QUrl(toQString(context_.state.onlineHelp)));
}

}  // namespace kestrix::ui
