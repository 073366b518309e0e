// Draws the program's icon: a rounded tile with two file names, one renamed.
#include "ui/appIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
QPixmap IconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.18, s * 0.18);
    painter.fillPath(tile, QColor(0x1f, 0x5f, 0xa8));
    // Two "names": the upper one plain, the lower one changed, joined by an arrow.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe8, 0xf0, 0xfa));
    painter.drawRoundedRect(QRectF(s * 0.18, s * 0.22, s * 0.64, s * 0.16), s * 0.05, s * 0.05);
    painter.setBrush(QColor(0xff, 0xc8, 0x3d));
    painter.drawRoundedRect(QRectF(s * 0.18, s * 0.62, s * 0.64, s * 0.16), s * 0.05, s * 0.05);
    painter.setBrush(QColor(0xe8, 0xf0, 0xfa));
    QPolygonF arrow;
    arrow << QPointF(s * 0.42, s * 0.42) << QPointF(s * 0.58, s * 0.42) << QPointF(s * 0.58, s * 0.48)
          << QPointF(s * 0.66, s * 0.48) << QPointF(s * 0.5, s * 0.59) << QPointF(s * 0.34, s * 0.48)
          << QPointF(s * 0.42, s * 0.48);
    painter.drawPolygon(arrow);
    return pixmap;
}
} // namespace

QIcon TobrixIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(IconPixmap(size));
    return icon;
}
