#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "core/log/InfoDisplays.h"
#include "ui/WindowContext.h"
#include "ui/info/FiguresWindow.h"

class QAction;

namespace kestrix::ui {

class AboutBox;
class InformationWindow;

// The information displays: "File info..." (Totals2 in the Items menu, Totals3 in the item
// list's menu, Alt+F), "Directory info..." and "Drive info..." for the tree's menu (both carry
// needsFolder), "Information display" (Information2; also the tool button "Display
// Information " and F12) and "&About..." (About1). Every window is modal.
class InfoCommands : public QObject {
    Q_OBJECT

public:
    explicit InfoCommands(const WindowContext& context);
    ~InfoCommands() override;

    QAction* directoryInfoAction() const { return directoryInfo_; }
    QAction* driveInfoAction() const { return driveInfo_; }
    QAction* informationAction() const { return information_; }
    QAction* aboutAction() const { return about_; }

    // The windows live as long as the main window.
    void createDialogs();

public slots:
    // Information2Click, SpeedButton22Click, F12: the "Kestrix - Information" window.
    void showInformation();
    // Totals2Click: File info of the selected lines.
    void showFileInfo();
    // Directoryinfo1Click: the totals below the selected folder; waits for no run to be active.
    void showDirectoryInfo();
    // Driveinfo1Click: the volume holding the selected folder.
    void showDriveInfo();
    // About1Click
    void showAbout();

private:
    void showFigures(FiguresWindow& window, const QString& caption,
                     const std::vector<Figure>& figures);
    // File info and Directory info share their window.
    void showCounts(const QString& caption, const CountFigures& counts);

    WindowContext context_;
    QAction* fileInfo_ = nullptr;
    QAction* fileInfoContext_ = nullptr;
    QAction* directoryInfo_ = nullptr;
    QAction* driveInfo_ = nullptr;
    QAction* information_ = nullptr;
    QAction* about_ = nullptr;
    FiguresWindow* counts_ = nullptr;  // FileInfoWindow
    FiguresWindow* drive_ = nullptr;   // DriveInfoWindow
    InformationWindow* informationWindow_ = nullptr;
    AboutBox* aboutBox_ = nullptr;
};

}  // namespace kestrix::ui
