/*
 * Paints the program's picture and icon in code with QPainter instead of loading images. Both use
 * drawLens, which scales every measure from a unit of one sixteenth of its box. The same lens
 * therefore fits the 80-pixel square on the picture and each icon size from 16 to 64 pixels.
 * programPicture lays a gradient, an accent line, the lens and three lines of text on a fixed 319
 * x 116 canvas.
 */
#include "ui/ProgramPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kestrix::ui {

namespace {

const QColor Deep(0x12, 0x2a, 0x4c);
const QColor Light(0x2f, 0x6f, 0xb0);
const QColor Paper(0xf4, 0xf7, 0xfb);
const QColor Accent(0xf2, 0xa9, 0x3b);

// A magnifying lens with its handle in `box`: a ring, three lines of "file names" inside it.
void drawLens(QPainter& painter, const QRectF& box) {
    // For the picture's 80-pixel box the unit is 5, so the ring is 50 x 50 at (19, 19) and the
    // handle pen is 11 pixels wide.
    const qreal unit = box.width() / 16.0;
    const QRectF ring(box.left() + unit, box.top() + unit, 10 * unit, 10 * unit);
    // save and restore keep the antialiasing, pens and brush set here from leaking into the
    // caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Accent, 2.2 * unit, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(ring.center() + QPointF(3.7 * unit, 3.7 * unit),
                     QPointF(box.right() - 1.2 * unit, box.bottom() - 1.2 * unit));
    painter.setPen(QPen(Paper, 1.4 * unit));
    painter.setBrush(QColor(0xff, 0xff, 0xff, 40));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Paper, 0.9 * unit, Qt::SolidLine, Qt::RoundCap));
    const qreal left = ring.left() + 2.6 * unit;
    const qreal widths[] = {4.8, 3.6, 4.2};
    for (int i = 0; i < 3; ++i) {
        // The lines lie 3.3, 5.0 and 6.7 units below the ring's top, and each starts 2.6 units in
        // from its left.
        const qreal y = ring.top() + (3.3 + 1.7 * i) * unit;
        painter.drawLine(QPointF(left, y), QPointF(left + widths[i] * unit, y));
    }
    painter.restore();
}

}  // namespace

QPixmap programPicture(const QString& version, const QString& copyright) {
    // The gradient fill below covers every pixel, so the pixmap needs no fill of its own.
    QPixmap picture(319, 116);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 319, 116);
    sky.setColorAt(0, Deep);
    sky.setColorAt(1, Light);
    painter.fillRect(picture.rect(), sky);
    painter.setPen(QPen(Accent, 3));
    painter.drawLine(0, 114, 319, 114);

    drawLens(painter, QRectF(14, 14, 80, 80));

    painter.setPen(Paper);
    QFont title = painter.font();
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(108, 16, 200, 44), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Kestrix"));
    QFont small = painter.font();
    small.setPixelSize(12);
    small.setBold(false);
    painter.setFont(small);
    painter.drawText(QRectF(110, 60, 200, 18), Qt::AlignLeft | Qt::AlignVCenter, version);
    small.setPixelSize(10);
    painter.setFont(small);
    painter.drawText(QRectF(110, 84, 205, 24), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     copyright);
    return picture;
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // Transparent first, so the corners outside the rounded square stay see-through.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Deep);
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        drawLens(painter, QRectF(0, 0, size, size));
        // The painter is ended before the pixmap is added, so every stroke is in it when the icon
        // takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace kestrix::ui
