#pragma once

#include <QWidget>

class QCheckBox;
class QToolButton;

namespace kestrix::ui {

class PreviewDisplay;
class PreviewPlayer;

// The button bar of the preview (Panel7): Print, Copy, Float / Dock, Find, the show / hide
// button, the player's buttons and "Skip intro". A click on its free area toggles the preview.
class PreviewBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int Height = 45;
    static constexpr int RowHeight = 21;

    explicit PreviewBar(QWidget* parent = nullptr);

    QToolButton* printButton() const { return print_; }
    QToolButton* copyButton() const { return copy_; }
    QToolButton* floatButton() const { return float_; }
    QToolButton* findButton() const { return find_; }
    QToolButton* showHideButton() const { return showHide_; }
    QCheckBox* skipIntro() const { return skipIntro_; }
    PreviewPlayer* player() const { return player_; }

    // The show / hide button's picture: the pane opens (`hidden`) or collapses on a click.
    void showPaneState(bool shown);

signals:
    void freeAreaClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QToolButton* print_ = nullptr;
    QToolButton* copy_ = nullptr;
    QToolButton* float_ = nullptr;
    QToolButton* find_ = nullptr;
    QToolButton* showHide_ = nullptr;
    QCheckBox* skipIntro_ = nullptr;
    PreviewPlayer* player_ = nullptr;
};

// The preview pane below the tree (Panel5): the bar on top, the display under it. It is never
// lower than its collapsed height, where only the top of the bar shows. The bar and the display
// leave it while the preview floats in its own window.
class PreviewPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int CollapsedHeight = 25;

    explicit PreviewPanel(QWidget* parent = nullptr);

    PreviewBar* bar() const { return bar_; }
    PreviewDisplay* display() const { return display_; }
    // The bar and the display come back from the view window.
    void dock();

signals:
    void heightChanged(int height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChildren();

    PreviewBar* bar_ = nullptr;
    PreviewDisplay* display_ = nullptr;
};

}  // namespace kestrix::ui
