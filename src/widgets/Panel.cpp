/*
 * Paints the panel in nested layers. It fills the background, then draws the optional border
 * rings, then the outer and inner bevels, each drawing inside the rectangle the previous step
 * left. The caption is drawn last, centred.
 */
#include "Panel.h"

#include <QPainter>

Panel::Panel(QWidget *parent) : QFrame(parent)
{
    setAutoFillBackground(false);
}

// Draws a one-pixel bevel on r's edges and shrinks r by a pixel on each side, so the next bevel
// nests inside it; None leaves r unchanged.
static void drawBevel(QPainter &p, QRect &r, Panel::Bevel bevel)
{
    if (bevel == Panel::Bevel::None)
        return;
    const QColor light(255, 255, 255), dark(160, 160, 160);
    const QColor topLeft = bevel == Panel::Bevel::Raised ? light : dark;
    const QColor bottomRight = bevel == Panel::Bevel::Raised ? dark : light;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    r.adjust(1, 1, -1, -1);
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, color_);
    // QRect's right and bottom are inclusive, so the outline must end one pixel in to stay inside
    // the widget.
    r.adjust(0, 0, -1, -1);
    if (singleBorder_) {
        p.setPen(QColor(100, 100, 100));
        // At least one ring is drawn, even when borderWidth_ is 0 or negative.
        for (int i = 0; i < qMax(1, borderWidth_); ++i) {
            p.drawRect(r);
            r.adjust(1, 1, -1, -1);
        }
    }
    drawBevel(p, r, bevelOuter_);
    drawBevel(p, r, bevelInner_);
    if (!caption_.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        // Centred on the whole widget, not on the area left inside the borders and bevels.
        p.drawText(rect(), Qt::AlignCenter, caption_);
    }
}
