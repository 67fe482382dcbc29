/*
 * Works out how a text fits a field and paints it. fit measures on the target device and keeps the
 * text on one line when it fits. Otherwise it tries word-wrapped lines that fit both the field's
 * width and height. Failing that, it keeps one line and squeezes it with scaleX. box places the
 * resulting block by horizontal alignment, and draw paints each line word by word inside that box.
 * draw measures with the painter's current font, so that font should match the one fit was given.
 */
#include "FittedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {

QStringList wrapLines(const QString &text, const QFont &font, double width, const QPaintDevice *device)
{
    // The layout is built on the device so that its line breaks use the same metrics fit measures
    // with.
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(device));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Blanks at a break are trimmed, so a line's measured width counts only what it shows.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

FittedText FittedText::fit(const QString &text, const QFont &font, const QRectF &field, bool wrap,
                           const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    FittedText fitted;
    fitted.lineHeight = metrics.height();
    fitted.ascent = metrics.ascent();
    const double natural = metrics.horizontalAdvance(text);
    fitted.lines = QStringList{text};
    fitted.width = natural;
    if (natural <= field.width())
        return fitted; // a growing field's width is all the room the band leaves it

    if (wrap) {
        const QStringList lines = wrapLines(text, font, field.width(), device);
        double widest = 0;
        for (const QString &line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        // The half-unit slack lets a block that is taller than the field only by rounding still
        // count as fitting.
        if (widest <= field.width() && lines.size() * fitted.lineHeight <= field.height() + 0.5) {
            fitted.lines = lines;
            fitted.width = widest;
            return fitted;
        }
    }
    // Example: a 150-unit text in a 120-unit field gets scaleX 0.8 and is drawn on one line
    // exactly as wide as the field.
    fitted.scaleX = field.width() / natural;
    fitted.width = field.width();
    return fitted;
}

QRectF FittedText::box(const QRectF &field, Qt::Alignment alignment) const
{
    double left = field.left();
    if (alignment & Qt::AlignRight)
        left = field.right() - width;
    else if (alignment & Qt::AlignHCenter)
        left = field.left() + (field.width() - width) / 2;
    // The box starts at the field's top and is as tall as all the lines together, whatever the
    // field's own height.
    return QRectF(left, field.top(), width, lines.size() * lineHeight);
}

void FittedText::draw(QPainter &painter, const QRectF &field, Qt::Alignment alignment) const
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF area = box(field, alignment);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Each line is aligned inside the box by its own scaled width, so shorter wrapped lines
        // sit left, right or centred against the widest line.
        const double lineWidth = metrics.horizontalAdvance(line) * scaleX;
        double left = area.left();
        if (alignment & Qt::AlignRight)
            left = area.right() - lineWidth;
        else if (alignment & Qt::AlignHCenter)
            left = area.left() + (area.width() - lineWidth) / 2;
        const double baseline = area.top() + i * lineHeight + ascent;
        painter.save();
        painter.translate(left, baseline);
        // Scaling after the translation narrows the text about the line's start, so the left edge
        // stays where the alignment put it.
        painter.scale(scaleX, 1.0);
        // Each run of non-blanks at its place in the whole line.
        qsizetype start = 0;
        while (start < line.size()) {
            while (start < line.size() && line.at(start) == QLatin1Char(' '))
                ++start;
            qsizetype end = start;
            while (end < line.size() && line.at(end) != QLatin1Char(' '))
                ++end;
            if (end > start)
                painter.drawText(QPointF(metrics.horizontalAdvance(line.left(start)), 0), line.mid(start, end - start));
            start = end;
        }
        painter.restore();
    }
}
