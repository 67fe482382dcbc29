/*
 * Draws the tray icon in code. drawFax paints the fax on a 64-unit square, drawBadge adds the
 * count, and iconFor renders both at six pixel sizes by scaling the painter. showCount rebuilds
 * the icon only when the count changes; count_ starts at -1, so the constructor's call with 0
 * always sets the first icon.
 */
#include "CountTrayIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The fax machine of the program's icon, drawn on a 64-unit square.
void drawFax(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0x6e, 0x9f));
    p.drawRoundedRect(QRectF(6, 26, 52, 30), 5, 5);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x2b, 0x4f, 0x73), 2));
    p.drawRect(QRectF(16, 6, 32, 32));
    p.setPen(QPen(QColor(0x2b, 0x4f, 0x73), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 15), QPointF(43, 15));
    p.drawLine(QPointF(21, 21), QPointF(43, 21));
    p.drawLine(QPointF(21, 27), QPointF(35, 27));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x3a, 0x55));
    p.drawRoundedRect(QRectF(14, 40, 36, 6), 2, 2);
}

// The count on a red badge in the upper right; "99+" beyond 99.
void drawBadge(QPainter &p, int count)
{
    // For example, 7 is drawn as "7" at 30 px, while 100 becomes "99+" at 22 px so that three
    // characters fit.
    const QString text = count > 99 ? QStringLiteral("99+") : QString::number(count);
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    font.setPixelSize(text.size() > 2 ? 22 : 30);
    p.setFont(font);
    // The badge is at least 38 units wide and widens with the text plus 12 units of padding. It is
    // anchored to the right edge of the square.
    const qreal width = std::max<qreal>(38, QFontMetricsF(font).horizontalAdvance(text) + 12);
    const QRectF badge(64 - width, 0, width, 38);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(QColor(220, 30, 30));
    // The rectangle is inset by half the 3-unit pen, so the white outline stays inside the icon.
    p.drawRoundedRect(badge.adjusted(1.5, 1.5, -1.5, -1.5), 17, 17);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, text);
}

} // namespace

CountTrayIcon::CountTrayIcon(QObject *parent) : QSystemTrayIcon(parent)
{
    showCount(0, QString());
}

void CountTrayIcon::showCount(int count, const QString &toolTip)
{
    if (count != count_)
        setIcon(iconFor(count));
    count_ = count;
    setToolTip(toolTip);
}

QIcon CountTrayIcon::iconFor(int count)
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Scaling maps the 64-unit drawing onto each pixel size, for example a factor of 0.25 at
        // 16 px.
        p.scale(size / 64.0, size / 64.0);
        drawFax(p);
        // A count of zero or less gets no badge.
        if (count > 0)
            drawBadge(p, count);
        // The painter is ended before the pixmap is added to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
