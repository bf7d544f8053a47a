#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <string>

#include "core/config/WindowSettings.h"
#include "core/preview/PlayRun.h"
#include "ui/WindowContext.h"

class QAction;
class QSplitter;

namespace kestrix::ui {

class LeftPane;
class ListPages;
class PreviewPanel;
class TextFindDialog;
class ViewWindow;

// The preview below the tree and its commands: ViewFile, StopPreview and SetPreview; View >
// "Show Preview" (ShowPreview1, Ctrl+Alt+V), the show / hide button and a click on the button
// bar; "(pre)View as text" (Viewtext2 in the Items menu, Viewtext3 in the item list's context
// menu); "Play" (Play1, Playselected1); the bar's Copy, Print, Find and Float / Dock, with the
// view window "Kestrix - View" (TForm13).
class PreviewCommands : public QObject, public MediaPreview {
    Q_OBJECT

public:
    // The pane goes below the tree on `leftPane`'s "Tree" page, behind a splitter. `window`
    // holds "Skip intro" as the settings file keeps it.
    PreviewCommands(const WindowContext& context, LeftPane& leftPane, ListPages& lists,
                    WindowSettings& window);
    ~PreviewCommands() override;

    PreviewPanel* panel() const { return panel_; }

    // The view window lives as long as the main window.
    void createDialogs();
    // A scan or a batch runs: neither Play nor "(pre)View as text" starts until it is over.
    void setRunActive(bool active);
    // The settings have been read: the check mark, "Skip intro" and the pane's height follow.
    void showSettings();
    // Whether the pane (shown on the "Tree" tab) or the view window shows the preview.
    bool previewVisible() const;
    // The item list's click (ListBox1Click), and after Delete: the focused entry is shown while
    // the preview is visible.
    void viewFocusedEntry();
    // The pane's height ("Reset windowsize" gives it 117).
    void setPaneHeight(int height);
    int paneHeight() const;

    // MediaPreview: ViewFile, StopPreview, SetPreview and the player, for Play and the window.
    void viewFile(const std::string& path, bool forceText) override;
    void stopPreview() override;
    void setPreview() override;
    bool playing() const override;
    void closePlayer() override;
    void showTreeTab() override;

public slots:
    // Shift+V: the "Tree" tab, and the preview opens or collapses (ShowPreview1Click).
    void togglePreview();
    // PlaySelectedItems
    void playSelectedItems();
    // View2Click: the focused entry as text, whatever its kind.
    void viewAsText();

signals:
    // The bar's "Print": the text shown, or the picture shown (the other one is empty).
    void printRequested(const QString& text, const QImage& picture);
    // The pane's height changed (the settings file keeps it as Split2).
    void paneHeightChanged(int height);
    // After Play the rename bar's field is emptied.
    void renameBarClearRequested();

private:
    void buildSplitter(LeftPane& leftPane);
    void connectBar();
    // ShowPreview1Click with the menu check's new state.
    void showPreviewClicked(bool on);
    void collapse();
    void restoreHeight();
    void paneResizedByHand();
    void showPicture(const std::string& path);
    void showText(const std::string& path);
    void playMedia(const std::string& path, bool video);
    void showTreeTabUnlessFloating();
    void showLoading();
    std::string focusedPath() const;

    // The bar's buttons and the player's reports
    void copyClick();
    void printClick();
    void findClick();
    void floatClick();
    void zoomed(QSize size);
    void playerProgressed(qint64 positionMs, qint64 lengthMs);
    void playerStopped();
    void playerFailed(bool loading);

    WindowContext context_;
    LeftPane& leftPane_;
    ListPages& lists_;
    WindowSettings& window_;
    PreviewPanel* panel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    ViewWindow* viewWindow_ = nullptr;
    TextFindDialog* findDialog_ = nullptr;
    QAction* showPreview_ = nullptr;
    QAction* viewText_ = nullptr;
    QAction* viewTextContext_ = nullptr;
    QAction* play_ = nullptr;
    QAction* playContext_ = nullptr;
    bool runActive_ = false;
    bool floating_ = false;
    bool failureShown_ = false;
};

}  // namespace kestrix::ui
