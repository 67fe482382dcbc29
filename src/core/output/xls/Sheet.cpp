/*
 * Keeps a worksheet as a map from (row, column) to cell, ordered by row then column, with separate
 * maps and lists for layout and page setup. The formatting setters walk a range through each,
 * creating every cell they touch. setValue turns text into a number or keeps it as text. Because
 * that choice reads the cell's number format, a range must be set to "@" before its values are
 * set.
 */
#include "Sheet.h"

#include <QRegularExpression>

Sheet::Sheet(const QString &standardFont, double standardPoints)
    : standardFont_(standardFont), standardPoints_(standardPoints)
{
}

Sheet::Cell &Sheet::at(int row, int col)
{
    // operator[] inserts a default cell when none exists, which is how values and range setters
    // create cells.
    return cells_[{row, col}];
}

const Sheet::Cell *Sheet::cell(int row, int col) const
{
    auto it = cells_.constFind({row, col});
    // Unlike at, this lookup never creates a cell; a missing cell gives nullptr.
    return it == cells_.constEnd() ? nullptr : &*it;
}

bool Sheet::readsAsNumber(const QString &text, double *value)
{
    // Plain digits, or digits grouped by commas, with a sign and decimals.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+|\\d{1,3}(,\\d{3})+)(\\.\\d+)?\\s*$"));
    // Commas count only in groups of three after one to three digits: "1,234.50" reads as 1234.5,
    // while "12,34" does not read as a number at all.
    if (!number.match(text).hasMatch())
        return false;
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

bool Sheet::losesDigitsAsNumber(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    if (plain.startsWith(QLatin1Char('+')) || plain.startsWith(QLatin1Char('-')))
        plain.remove(0, 1);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? plain : plain.left(point);
    // A whole part with a leading zero would lose it: "0306406152" would become 306406152. A lone
    // "0", as in "0.5", passes on.
    if (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        return true;
    QString digits = plain;
    digits.remove(QLatin1Char('.'));
    // Significant digits: leading zeros do not count, nor trailing zeros of a fraction.
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    qsizetype last = digits.size();
    // Trailing zeros are dropped only after a decimal point. "1.500" has one significant digit,
    // while "1000000000000000" keeps all 16 and counts as too long.
    if (point >= 0)
        while (last > first && digits.at(last - 1) == QLatin1Char('0'))
            --last;
    return last - first > 15;
}

void Sheet::setValue(int row, int col, const QString &text)
{
    Cell &c = at(row, col);
    double number = 0;
    if (text.isEmpty())
        c.value = QVariant();
    else if (c.style.numberFormat != QLatin1String("@") && readsAsNumber(text, &number) && !losesDigitsAsNumber(text))
        c.value = number;
    else
        c.value = text;
}

void Sheet::setRowValues(int row, const QStringList &values)
{
    for (int col = 0; col < values.size(); ++col)
        setValue(row, col, values.at(col));
}

void Sheet::merge(const Range &r)
{
    merges_ << r;
    each(r, [](Cell &) {}); // the merged cells exist, so their formatting is written
}

void Sheet::setBold(const Range &r, bool bold)
{
    each(r, [&](Cell &c) { c.style.bold = bold; });
}

void Sheet::setFontSize(const Range &r, double points)
{
    each(r, [&](Cell &c) { c.style.fontPoints = points; });
}

void Sheet::setCentred(const Range &r)
{
    each(r, [](Cell &c) { c.style.centred = true; });
}

void Sheet::setFill(const Range &r, quint32 rgb)
{
    each(r, [&](Cell &c) { c.style.fill = rgb; });
}

void Sheet::setBorders(const Range &r)
{
    each(r, [](Cell &c) { c.style.borders = true; });
}

void Sheet::setShrinkToFit(const Range &r)
{
    each(r, [](Cell &c) { c.style.shrinkToFit = true; });
}

void Sheet::setNumberFormat(const Range &r, const QString &format)
{
    each(r, [&](Cell &c) { c.style.numberFormat = format; });
}

void Sheet::setRowHeight(int row, double points)
{
    rowHeights_[row] = points;
}

void Sheet::setColumnWidth(int col, double width)
{
    columnWidths_[col] = width;
}

void Sheet::addPageBreakBefore(int row)
{
    if (!pageBreaks_.contains(row))
        pageBreaks_ << row;
}

void Sheet::setMargins(double leftPoints, double rightPoints)
{
    leftMargin_ = leftPoints;
    rightMargin_ = rightPoints;
}

void Sheet::select(int row, int col)
{
    selection_ = {row, col};
}

int Sheet::lastRow() const
{
    // The map orders keys by row first, so its last key holds the highest row; with no cells the
    // result is -1.
    return cells_.isEmpty() ? -1 : cells_.lastKey().first;
}

int Sheet::lastColumn() const
{
    int last = -1;
    // Columns are not ordered across rows, so every cell is scanned.
    for (auto it = cells_.constBegin(); it != cells_.constEnd(); ++it)
        last = qMax(last, it.key().second);
    return last;
}
