#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// One worksheet as the export lays it out: cell values, per-cell formatting, merged ranges, row heights, column
// widths, page breaks and page setup. Rows and columns count from 0.
class Sheet {
public:
    struct Range {
        int row1, col1, row2, col2;
    };

    struct Style {
        QString fontName;
        double fontPoints = 0; // 0: the workbook's standard size
        bool bold = false;
        bool centred = false;
        bool shrinkToFit = false;
        bool borders = false;        // thin on every edge
        std::optional<quint32> fill; // 0xRRGGBB; none when empty
        QString numberFormat;        // empty: General
        bool operator==(const Style &) const = default;
    };

    struct Cell {
        QVariant value; // QString, double, or null for an empty cell
        Style style;
    };

    // The rows one sheet of the 97-2003 workbook format holds.
    static constexpr int kMaxRows = 65536;

    explicit Sheet(const QString &standardFont = QStringLiteral("굴림"), double standardPoints = 14);

    const QString &standardFont() const { return standardFont_; }
    double standardPoints() const { return standardPoints_; }

    // A value assigned as the application does: text that reads as a number
    // becomes a number, except in a cell formatted as text ("@"), and except
    // where the number would lose digits (see losesDigitsAsNumber).
    void setValue(int row, int col, const QString &text);
    // One row of values from column 0 on.
    void setRowValues(int row, const QStringList &values);

    void merge(const Range &r);
    void setBold(const Range &r, bool bold);
    void setFontSize(const Range &r, double points);
    void setCentred(const Range &r);
    void setFill(const Range &r, quint32 rgb);
    void setBorders(const Range &r);
    void setShrinkToFit(const Range &r);
    void setNumberFormat(const Range &r, const QString &format);
    void setRowHeight(int row, double points);
    void setColumnWidth(int col, double width);
    void addPageBreakBefore(int row);
    void setMargins(double leftPoints, double rightPoints);
    void setCenteredHorizontally(bool on) { centredHorizontally_ = on; }
    // Printed scaled down to this many pages wide, as many pages tall as it
    // takes; 0: printed at 100 %.
    void setFitToPagesWide(int pages) { fitToPagesWide_ = pages; }
    void select(int row, int col);

    // What the writer and the tests read.
    const QMap<QPair<int, int>, Cell> &cells() const { return cells_; }
    const Cell *cell(int row, int col) const;
    const QList<Range> &merges() const { return merges_; }
    const QMap<int, double> &rowHeights() const { return rowHeights_; }
    const QMap<int, double> &columnWidths() const { return columnWidths_; }
    const QList<int> &pageBreaks() const { return pageBreaks_; }
    double leftMarginPoints() const { return leftMargin_; }
    double rightMarginPoints() const { return rightMargin_; }
    bool centredHorizontally() const { return centredHorizontally_; }
    int fitToPagesWide() const { return fitToPagesWide_; }
    QPair<int, int> selection() const { return selection_; }
    int lastRow() const;
    int lastColumn() const;

    // True when the text reads as a number the way the application reads an assignment.
    static bool readsAsNumber(const QString &text, double *value = nullptr);
    // True for a text that reads as a number but would not come back the
    // same from one: a leading zero ("0306406152") or more significant digits
    // than a double holds exactly (15).
    static bool losesDigitsAsNumber(const QString &text);

private:
    Cell &at(int row, int col);
    template<class F> void each(const Range &r, F f)
    {
        for (int row = r.row1; row <= r.row2; ++row)
            for (int col = r.col1; col <= r.col2; ++col)
                f(at(row, col));
    }

    QString standardFont_;
    double standardPoints_;
    QMap<QPair<int, int>, Cell> cells_;
    QList<Range> merges_;
    QMap<int, double> rowHeights_;
    QMap<int, double> columnWidths_;
    QList<int> pageBreaks_;
    double leftMargin_ = 0.75 * 72;
    double rightMargin_ = 0.75 * 72;
    bool centredHorizontally_ = false;
    int fitToPagesWide_ = 0;
    QPair<int, int> selection_{0, 0};
};
