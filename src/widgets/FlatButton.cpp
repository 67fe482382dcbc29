/*
 * Paints a button entirely by hand: four colour properties and the palette give the face, the
 * border and the caption, and the hover flag kept by the enter and leave events picks the border
 * colour.
 */
#include "FlatButton.h"

#include <QPainter>

FlatButton::FlatButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

QSize FlatButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    // Padding around the caption: a 40x14 caption asks for 56x24.
    return text + QSize(16, 10);
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const bool pressed = isDown() || isChecked();
    p.fillRect(r, pressed ? colorDown_ : color_);
    p.setPen(hasFocus() || hovered_ ? colorFocused_ : colorBorder_);
    // Shrinking by one pixel keeps the right and bottom edges of the one-pixel outline inside the
    // widget.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        // The keyboard's place: a dotted frame inside the border, in the
        // caption's colour, so that it shows on every face.
        QPen frame(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        p.setPen(frame);
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
    p.setPen(palette().color(QPalette::ButtonText));
    p.setFont(font());
    // While pressed or checked, the caption shifts one pixel down and to the right, so the button
    // looks pushed in.
    const QRect textRect = pressed ? r.translated(1, 1) : r;
    p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

void FlatButton::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
