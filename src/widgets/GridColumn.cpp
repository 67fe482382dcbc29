/*
 * Only the "##,#0" format alters text, and only text that parses as a whole number.
 */
#include "GridColumn.h"

QString formatGridValue(const QString &text, const QString &displayFormat)
{
    if (displayFormat != QLatin1String("##,#0"))
        return text;
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return text;
    QString digits = QString::number(qAbs(value));
    // Commas go in from the right; for example, "1234567" gets one at 4, then at 1, giving
    // "1,234,567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}
