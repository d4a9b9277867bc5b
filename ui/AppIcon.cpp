/*
 * Paints the icon in code, each size on its own transparent pixmap, so small ones aren't scaled
 * down.
 */
#include "AppIcon.h"

#include <QPainter>
#include <QPixmap>

namespace quor {

QIcon appIcon()
{
    QIcon icon;
    for (int size : { 16, 24, 32, 48, 64 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0xE8, 0xE8, 0xE8));
        // The outline grows with the size: 1 pixel at 16 and 24, 2 at 32, 4 at 64.
        painter.setPen(QPen(QColor(0x70, 0x70, 0x70), qMax(1, size / 16)));
        painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
        QFont font;
        font.setBold(true);
        font.setPixelSize(size * 3 / 4);
        painter.setFont(font);
        painter.setPen(QColor(0xC8, 0x10, 0x10));
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("Q"));
        // Painting must finish before the icon takes the pixmap, which is still in use until then.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace quor
