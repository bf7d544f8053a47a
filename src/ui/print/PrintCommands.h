#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/print/ItemListPrint.h"
#include "ui/WindowContext.h"
#include "ui/print/PrinterTarget.h"

class QAction;
class QImage;
class QTextDocument;

namespace kestrix::ui {

class PrintDialog;
class QtPrintJob;
class TopPanel;

// The print commands: File > "&Print..." (Print1, Alt+P) with the "Print" dialog (TForm20),
// "Printer &Setup" (PrintSetup1) and "Printer &Font" (PrintFont1); "Print selected items"
// (Print2 in the Items menu, Ctrl+P; Print3 in the item list's context menu); the tool button
// "Direct print (bypass printer dialog)" and its hint, the printer's name; "Print log"
// (Printlog1) for the log's context menu; and the preview's picture and text prints. With no
// printer installed, each job asks for the PDF file it is written to (PrintToFileDialog).
class PrintCommands : public QObject {
    Q_OBJECT

public:
    PrintCommands(const WindowContext& context, TopPanel& top);
    ~PrintCommands() override;

    QAction* printAction() const { return print_; }
    QAction* printerSetupAction() const { return printerSetup_; }
    QAction* printerFontAction() const { return printerFont_; }
    QAction* printLogAction() const { return printLog_; }

    void createDialogs();
    // A scan or a batch runs: no print starts until it is over.
    void setRunActive(bool active);
    // The direct-print button's hint follows the printer (at start-up, reset and after setup).
    void showPrinterName();
    // Whether a printer is installed; tests replace the question to the print system.
    void setPrinterCheck(std::function<bool()> check);

    // Print1Click, Print2Click, SpeedButton1Click, Printlog1Click
    void printWithDialogs();
    void printSelectedItems();
    void directPrint();
    void printLog();
    // PrintImage: after the printer setup, `picture` across the page's width or height.
    void printPicture(const QImage& picture);
    // PrintText: after the printer setup, `document` through Qt's own text printing, under the
    // job title "Kestrix item print".
    void printText(const QTextDocument& document);

signals:
    // Help from the "Print" dialog.
    void helpRequested(int topic);

private:
    QAction* addAction(const QString& caption, const QString& name,
                       void (PrintCommands::*command)());
    // Runs an item-list print behind the window's guard; `allItems` for the whole list.
    void runItemPrint(bool allItems);
    std::unique_ptr<QtPrintJob> newJob();
    std::optional<QString> choosePdfFile();
    bool platformPrintDialog();
    bool printerSetupAccepted();
    void printerSetup();
    void printerFont();
    std::string windowCaption() const;

    WindowContext context_;
    TopPanel& top_;
    PrinterTarget target_;
    PrintDialog* dialog_ = nullptr;
    QString lastPdfFile_;

    QAction* print_ = nullptr;
    QAction* printerSetup_ = nullptr;
    QAction* printerFont_ = nullptr;
    QAction* printSelected_ = nullptr;
    QAction* printSelectedContext_ = nullptr;
    QAction* printLog_ = nullptr;
};

}  // namespace kestrix::ui
