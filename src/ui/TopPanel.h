#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QToolButton;

namespace kestrix::ui {

// The top of the main window: the row of flat tool buttons, and below it the address bar
// (ComboBox3) with its label and the "Clear address bar" button.
class TopPanel : public QWidget {
    Q_OBJECT

public:
    explicit TopPanel(QWidget* parent = nullptr);

    QComboBox* addressBar() const { return address_; }
    // "Toggle AutoScan" shows pressed while AutoScan is off; shut in scan-to-file mode.
    void showAutoScan(bool on);
    void shutAutoScan();
    QString address() const;
    void showAddress(const QString& address);
    // The drop-down list of the address bar; the typed text stays as it is.
    QStringList addresses() const;
    void showAddresses(const QStringList& entries);
    // The hint of "Direct print (bypass printer dialog)": the printer's name, shown whether
    // hints are on or not.
    void showDirectPrintHint(const QString& printerName);

signals:
    void previousClicked();
    void nextClicked();
    void upClicked();
    void rootClicked();
    void browseClicked();
    // "Toggle AutoScan" was clicked: `on` is the new AutoScan.
    void autoScanToggled(bool on);
    void saveItemListClicked();
    // Not yet connected by the window: the print and configuration commands.
    void directPrintClicked();
    void configurationClicked();
    void informationClicked();
    void helpClicked();
    void exitClicked();
    // The user changed the address text.
    void addressEdited(const QString& text);

private:
    QHBoxLayout* buildToolRow();
    QHBoxLayout* buildAddressRow();
    void clearAddress();

    QComboBox* address_ = nullptr;
    QToolButton* autoScan_ = nullptr;
    QToolButton* directPrint_ = nullptr;
};

}  // namespace kestrix::ui
