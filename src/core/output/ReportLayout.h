#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A laid-out report: pages of items placed in millimetres from the paper's
// top-left corner. Laying out needs no printer; painting reads this.
struct ReportFont {
    QString family;
    double points = 10;
    bool bold = false;
};

struct ReportItem {
    enum class Kind { Text, Rectangle };
    Kind kind = Kind::Text;
    QString name; // the template's name of the item, for tests and painting
    QRectF mm;    // for text with `growWidth`, width is the room the band leaves
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    bool growWidth = false;
    bool transparent = false;
};

struct ReportPage {
    QList<ReportItem> items;
    // The bands on this page, top to bottom, by name (e.g. "line").
    QStringList bands;
};

struct ReportLayout {
    QString title;            // preview caption, print job name
    QSizeF paperMm{210, 297}; // A4 portrait
    QList<ReportPage> pages;

    // The items of a name on one page, in order.
    QList<ReportItem> itemsNamed(int page, const QString &name) const;
};
