#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QVideoWidget;

namespace kestrix::ui {

// Image1: a picture drawn centred and in proportion, made smaller to fit and never larger.
class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

// The display of the preview (Panel9): black, with its status text ("No preview",
// "Loading...") under the views it hosts: the picture view, the text view (RichEdit1) and the
// player's video. The picture view fills the display until the wheel zooms it.
class PreviewDisplay : public QWidget {
    Q_OBJECT

public:
    explicit PreviewDisplay(QWidget* parent = nullptr);

    void showCaption(const QString& text, const QColor& colour);
    QString caption() const;

    // The views hidden and emptied.
    void clearViews();
    void showPicture(const QImage& image);
    void showText(const QString& text);
    void showVideo(bool shown);

    bool pictureShown() const;
    bool textShown() const;
    // The picture view's size (what the status bar tells).
    QSize pictureViewSize() const;
    // One wheel step on the picture: enlarge (wheel down) or shrink (wheel up) the view by a
    // tenth. False when no picture shows, so that the wheel is left to the window.
    bool zoom(bool enlarge);

    PictureView* pictureView() const { return picture_; }
    QPlainTextEdit* textView() const { return text_; }
    // Made on first use: the media backend starts with the first file played, not with the
    // window.
    QVideoWidget* videoOutput();

signals:
    // The wheel applied to the picture; the view is now `size`.
    void zoomed(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void placePicture();

    QLabel* caption_ = nullptr;
    PictureView* picture_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QVideoWidget* video_ = nullptr;
    bool filling_ = true;
    QSize zoomedSize_;
};

}  // namespace kestrix::ui
