/*
 * Sets up the tray icon with the program's picture and a two-entry menu it owns. Menu choices and
 * clicks are turned into restoreRequested and exitRequested signals, and whoever listens decides
 * what those do.
 */
#include "ui/widgets/TrayIcon.h"

#include <QMenu>

#include "ui/ProgramPicture.h"

namespace kestrix::ui {

TrayIcon::TrayIcon(QObject* parent)
    : QSystemTrayIcon(programIcon(), parent), menu_(std::make_unique<QMenu>()) {
    setObjectName(QStringLiteral("TrayIcon1"));
    setToolTip(QStringLiteral("Kestrix"));
    menu_->setObjectName(QStringLiteral("TrayMenu"));
    QAction* restore = menu_->addAction(QStringLiteral("Restore"));
    restore->setObjectName(QStringLiteral("TrayRestore"));
    QAction* exit = menu_->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("TrayExit"));
    // The icon is handed a raw pointer; menu_ keeps ownership until the icon is destroyed.
    setContextMenu(menu_.get());

    connect(restore, &QAction::triggered, this, &TrayIcon::restoreRequested);
    connect(exit, &QAction::triggered, this, &TrayIcon::exitRequested);
    connect(this, &QSystemTrayIcon::activated, this, [this](ActivationReason reason) {
        // Only a single click or a double click asks for the window back; other activations are
        // ignored here.
        if (reason == Trigger || reason == DoubleClick)
            emit restoreRequested();
    });
}

TrayIcon::~TrayIcon() = default;

}  // namespace kestrix::ui
