#pragma once

#include <QSystemTrayIcon>
#include <memory>

class QMenu;

namespace kestrix::ui {

// The notification-area icon (TrayIcon1) that stands in for the main window while it is
// minimized to the tray. A click, a double click and its menu's "Restore" ask for the window
// back; the menu's "Exit" asks to close it.
class TrayIcon : public QSystemTrayIcon {
    Q_OBJECT

public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    QMenu* menu() const { return menu_.get(); }

signals:
    void restoreRequested();
    void exitRequested();

private:
    // A tray icon does not own its menu, and the menu must not belong to a window that hides.
    std::unique_ptr<QMenu> menu_;
};

}  // namespace kestrix::ui
