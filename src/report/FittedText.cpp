/*
 * Fits a text into a report field and paints it. fit keeps the text on one line when it fits, else
 * uses word-wrapped lines when they fit both width and height, else keeps one line squeezed by
 * scaleX. Each line's natural width is stored in lineWidths, so draw can align lines without
 * measuring them again. draw adds a scaling transform only for a squeezed line. It draws a line
 * without blanks in one call, and a line with blanks word by word, leaving the blanks as gaps.
 */
#include "FittedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

QStringList wrapLines(const QString &text, const QFont &font, double width, const QPaintDevice *device)
{
    // The layout is built on the target device so that its breaks agree with the metrics fit uses.
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(device));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Trimming drops the blanks at each break, so the widths below cover only visible
        // characters.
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
    // lineWidths stays parallel to lines in every outcome, and draw indexes it by line number, so
    // the two must always change together.
    fitted.lineWidths = {natural};
    fitted.width = natural;
    if (natural <= field.width())
        return fitted; // a growing field's width is all the room the band leaves it

    if (wrap) {
        const QStringList lines = wrapLines(text, font, field.width(), device);
        QList<double> widths;
        for (const QString &line : lines)
            widths << metrics.horizontalAdvance(line);
        const double widest = *std::max_element(widths.cbegin(), widths.cend());
        // The half-unit slack keeps a block that is taller than the field only by rounding from
        // being squeezed instead.
        if (widest <= field.width() && lines.size() * fitted.lineHeight <= field.height() + 0.5) {
            fitted.lines = lines;
            fitted.lineWidths = widths;
            fitted.width = widest;
            return fitted;
        }
    }
    // Example: a 150-unit text in a 120-unit field gets scaleX 0.8, so its drawn width is exactly
    // the field's 120.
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
    return QRectF(left, field.top(), width, lines.size() * lineHeight);
}

void FittedText::draw(QPainter &painter, const QRectF &field, Qt::Alignment alignment) const
{
    const QRectF area = box(field, alignment);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // The width measured in fit is reused here, scaled, to align this line inside the box.
        const double lineWidth = lineWidths.at(i) * scaleX;
        double left = area.left();
        if (alignment & Qt::AlignRight)
            left = area.right() - lineWidth;
        else if (alignment & Qt::AlignHCenter)
            left = area.left() + (area.width() - lineWidth) / 2;
        const QPointF origin(left, area.top() + i * lineHeight + ascent);
        // Only a squeezed line needs its own transform. Otherwise the text is drawn at origin in
        // the painter's own coordinates.
        const bool narrowed = scaleX < 1.0;
        if (narrowed) {
            painter.save();
            painter.translate(origin);
            painter.scale(scaleX, 1.0);
        }
        const QPointF start = narrowed ? QPointF() : origin;
        if (!line.contains(QLatin1Char(' '))) {
            painter.drawText(start, line);
        } else {
            // Each run of non-blanks at its place in the whole line.
            const QFontMetricsF metrics(painter.font(), painter.device());
            // Word positions are unscaled advances from the painter's font. When the line is
            // narrowed, the painter's scale shrinks them together with the words.
            qsizetype from = 0;
            while (from < line.size()) {
                while (from < line.size() && line.at(from) == QLatin1Char(' '))
                    ++from;
                qsizetype end = from;
                while (end < line.size() && line.at(end) != QLatin1Char(' '))
                    ++end;
                if (end > from)
                    painter.drawText(start + QPointF(metrics.horizontalAdvance(line.left(from)), 0),
                                     line.mid(from, end - from));
                from = end;
            }
        }
        // This restore pairs with the save above, made only for a narrowed line.
        if (narrowed)
            painter.restore();
    }
}
