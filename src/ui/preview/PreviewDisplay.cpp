/*
 * Shows one preview at a time inside a black area: the caption label, the picture view, the text
 * view and a video widget made on first use are all children that cover the display. Each show
 * call hides or raises its views so that the chosen one lies over the caption, and resizeEvent
 * keeps every child sized to the display. The picture view fills the display while filling_ is
 * set; a wheel step clears it and switches to zoomedSize_, centred, and zoom reports the new size
 * through the zoomed signal.
 */
#include "ui/preview/PreviewDisplay.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVideoWidget>
#include <QWheelEvent>

namespace kestrix::ui {

namespace {

// The wheel shrinks the view no further than this.
constexpr int kSmallestZoom = 15;

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image1"));
}

void PictureView::setImage(const QImage& image) {
    image_ = image;
    update();
}

// Drawn at its own size unless a side exceeds the widget, then scaled to fit: an 800 by 600 image
// in a 400 by 400 view becomes 400 by 300, with 50 pixels above and below.
void PictureView::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    QSize size = image_.size();
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

PreviewDisplay::PreviewDisplay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel9"));
    // Parts no view covers are painted black by the auto-filled background.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("DisplayText"));
    caption_->setAlignment(Qt::AlignCenter);
    picture_ = new PictureView(this);
    picture_->hide();
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("RichEdit1"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->hide();
    showCaption(QStringLiteral("No preview"), Qt::gray);
}

void PreviewDisplay::showCaption(const QString& text, const QColor& colour) {
    QPalette shown = caption_->palette();
    // The colour goes in through the palette's WindowText role.
    shown.setColor(QPalette::WindowText, colour);
    caption_->setPalette(shown);
    caption_->setText(text);
}

QString PreviewDisplay::caption() const {
    return caption_->text();
}

void PreviewDisplay::clearViews() {
    picture_->hide();
    // The image is emptied too, so pictureShown stays false even if the view is shown again.
    picture_->setImage(QImage());
    text_->hide();
    text_->clear();
}

void PreviewDisplay::showPicture(const QImage& image) {
    text_->hide();
    picture_->setImage(image);
    // Each new picture fills the display again, dropping any earlier zoom.
    filling_ = true;
    placePicture();
    picture_->show();
    picture_->raise();
}

void PreviewDisplay::showText(const QString& text) {
    picture_->hide();
    text_->setPlainText(text);
    text_->show();
    text_->raise();
}

void PreviewDisplay::showVideo(bool shown) {
    // Hiding a video that was never made does not create the widget; the first showVideo(true)
    // creates it through videoOutput.
    if (video_ == nullptr && !shown)
        return;
    videoOutput()->setVisible(shown);
    if (shown)
        video_->raise();
}

QVideoWidget* PreviewDisplay::videoOutput() {
    if (video_ == nullptr) {
        video_ = new QVideoWidget(this);
        video_->setObjectName(QStringLiteral("VideoDisplay"));
        // Sized on creation, since resizeEvent only sizes a video widget that already exists.
        video_->setGeometry(rect());
        video_->hide();
    }
    return video_;
}

bool PreviewDisplay::pictureShown() const {
    // A hidden view and an empty image both count as no picture.
    return !picture_->isHidden() && !picture_->image().isNull();
}

bool PreviewDisplay::textShown() const {
    return !text_->isHidden();
}

QSize PreviewDisplay::pictureViewSize() const {
    return picture_->size();
}

bool PreviewDisplay::zoom(bool enlarge) {
    if (!pictureShown())
        return false;
    QSize view = picture_->size();
    const QSize picture = picture_->image().size();
    // Enlarge only while the picture is bigger than the view on a side; shrink only while both
    // sides exceed 15. A 400 by 300 view grows to 440 by 330 or shrinks to 360 by 270.
    if (enlarge && (picture.height() > view.height() || picture.width() > view.width())) {
        filling_ = false;
        view += QSize(view.width() / 10, view.height() / 10);
    } else if (!enlarge && view.height() > kSmallestZoom && view.width() > kSmallestZoom) {
        filling_ = false;
        view -= QSize(view.width() / 10, view.height() / 10);
    }
    // When neither branch applies the size is unchanged, yet the step still counts as used and
    // zoomed is emitted.
    zoomedSize_ = view;
    placePicture();
    emit zoomed(picture_->size());
    return true;
}

void PreviewDisplay::placePicture() {
    if (filling_) {
        picture_->setGeometry(rect());
        return;
    }
    // Centred at the zoomed size, which may exceed the display and then be clipped at its edges.
    QRect place(QPoint(), zoomedSize_);
    place.moveCenter(rect().center());
    picture_->setGeometry(place);
}

void PreviewDisplay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every view follows the display's size; a zoomed picture keeps its size and is only
    // re-centred.
    caption_->setGeometry(rect());
    text_->setGeometry(rect());
    if (video_ != nullptr)
        video_->setGeometry(rect());
    placePicture();
}

void PreviewDisplay::wheelEvent(QWheelEvent* event) {
    // A negative vertical delta enlarges; an ignored event, e.g. a horizontal scroll or one with
    // no picture, goes on to the parent.
    if (event->angleDelta().y() != 0 && zoom(event->angleDelta().y() < 0))
        event->accept();
    else
        event->ignore();
}

}  // namespace kestrix::ui
