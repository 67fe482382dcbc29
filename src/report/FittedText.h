#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QFont;
class QPaintDevice;
class QPainter;

// How a text goes into its field so that every character shows: as it is
// when it fits, else on the field's lines (for a wrapping field), else on one
// line drawn narrower until it fits the field's width, as a spreadsheet's
// shrink-to-fit would. Nothing is ever cut.
struct FittedText {
    QStringList lines;        // one or more
    QList<double> lineWidths; // natural, before scaling
    double scaleX = 1.0;      // below 1: the line is drawn narrower
    double lineHeight = 0;
    double ascent = 0;
    double width = 0; // of the widest line, after scaling

    // `field` in device units of the painter's device; for a field that grows
    // with its text, all the room its band leaves it.
    static FittedText fit(const QString &text, const QFont &font, const QRectF &field, bool wrap,
                          const QPaintDevice *device);

    // Draws the lines at the field's top with the alignment's horizontal part.
    // Blanks are left as gaps between words rather than drawn as glyphs, so
    // that a PDF's text layer reads them as blanks whatever the font maps.
    void draw(QPainter &painter, const QRectF &field, Qt::Alignment alignment) const;

    // The box the text covers inside `field`.
    QRectF box(const QRectF &field, Qt::Alignment alignment) const;
};
