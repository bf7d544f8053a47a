#pragma once

#include <QWidget>
#include <array>
#include <string>

class QMenu;
class QPushButton;

namespace kestrix::ui {

// The buttons under the criteria tabs: "Scan" (SpeedButton21, whose right-click menu offers the
// custom scan strings), "Dir *.*" (SpeedButton14), "Stop" (SpeedButton16) and "Delete"
// (SpeedButton6, the selected lines to the trash).
class ScanButtons : public QWidget {
    Q_OBJECT

public:
    // `customScans` are the texts the right-click menu offers; they are read when it opens.
    ScanButtons(const std::array<std::string, 5>& customScans, QWidget* parent = nullptr);

    // While a scan or a batch runs only Stop stays enabled, so that no second run starts inside it.
    void setScanRunning(bool running);

signals:
    void scanClicked();
    void dirAllClicked();
    void stopClicked();
    void deleteClicked();
    // Custom scan string n, 1 to 5.
    void customScanChosen(int n);

private:
    QMenu* buildCustomScanMenu();
    void updateCustomScanCaptions();

    const std::array<std::string, 5>& customScans_;
    QPushButton* scan_ = nullptr;
    QPushButton* dirAll_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* delete_ = nullptr;
    QMenu* customScanMenu_ = nullptr;
};

}  // namespace kestrix::ui
