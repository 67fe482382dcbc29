/*
 * Small text routines for typed numbers, delimited fields, table dates and CP949 byte budgets.
 * trimText sits under splitText, splitAtBracket and cleanText. leftBytes measures through the
 * Cp949 codec.
 */
#include "TextHelpers.h"

#include <algorithm>

#include "Cp949Codec.h"

QString trimText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Codes up to 32 cover space, tab, newline and NUL. A non-breaking space (0xA0) is kept.
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

// With "," and two slots, "a, b,,c" fills the slots with "a" and "b" and returns 4. An empty text
// counts as one empty piece.
int splitText(const QString &text, QChar delimiter, std::span<QString> row)
{
    int pieces = 0;
    qsizetype start = 0;
    for (;;) {
        qsizetype at = text.indexOf(delimiter, start);
        QString piece = trimText(at < 0 ? text.mid(start) : text.mid(start, at - start));
        if (size_t(pieces) < row.size())
            row[size_t(pieces)] = piece;
        ++pieces;
        if (at < 0)
            return pieces;
        start = at + 1;
    }
}

BracketParts splitAtBracket(const QString &text, QChar delimiter)
{
    qsizetype at = text.indexOf(delimiter);
    if (at < 0)
        return {trimText(text), {}};

    BracketParts parts;
    parts.head = trimText(text.left(at));

    QChar closer;
    switch (delimiter.unicode()) {
    case '(': closer = u')'; break;
    case '[': closer = u']'; break;
    case '{': closer = u'}'; break;
    default: parts.tail = trimText(text.mid(at + 1)); return parts;
    }
    // The closer is searched from the start of the text. For "f)x(1)" with "(", the ")" at index 1
    // comes before the "(" at 3, so the tail stays empty.
    qsizetype close = text.indexOf(closer);
    if (close > at)
        parts.tail = text.mid(at + 1, close - at - 1);
    return parts;
}

QString cleanText(const QString &text)
{
    // Order matters: "''" goes before "'", and the second "?" finds nothing.
    static const QString removals[] = {
        QStringLiteral("?"), QStringLiteral("''"),     QStringLiteral("."),      QStringLiteral("\""),
        QStringLiteral(":"), QStringLiteral("'"),      QStringLiteral(","),      QStringLiteral("!"),
        QStringLiteral("~"), QStringLiteral("\u2019"), QStringLiteral("\u2018"), QStringLiteral("@"),
        QStringLiteral("#"), QStringLiteral("$"),      QStringLiteral("&"),      QStringLiteral("-"),
        QStringLiteral("+"), QStringLiteral("("),      QStringLiteral(")"),      QStringLiteral("["),
        QStringLiteral("]"), QStringLiteral("?"),      QStringLiteral("/"),      QStringLiteral("*"),
        QStringLiteral(" "),
    };
    QString result = text;
    for (const QString &r : removals)
        result.remove(r, Qt::CaseSensitive);
    // Blanks are already gone, so this trim strips only tabs and other control characters left at
    // the ends.
    result = trimText(result);
    // Only ASCII a to z are upper-cased; other letters stay as they are.
    for (QChar &c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return result;
}

QString dateToText(const QDate &date)
{
    // Month and day are padded to two digits: 5 September 2009 gives "2009.09.05".
    return QStringLiteral("%1.%2.%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString dateToText(const QDateTime &moment)
{
    return dateToText(moment.date());
}

QString leftBytes(const QString &text, int budget)
{
    // A text that fits whole is returned without the per-character walk.
    if (Cp949::byteLength(text) <= budget)
        return text;
    QString result;
    int used = 0;
    // Walking code points keeps a surrogate pair together. With budget 5, "가나다" takes 2 and then 4
    // bytes; the third would make 6, so the result is "가나". A character CP949 lacks counts 1, for
    // its "?".
    for (char32_t cp : QStringView(text).toUcs4()) {
        int n = Cp949::charBytes(cp);
        if (used + n > budget)
            break;
        used += n;
        result += QString::fromUcs4(&cp, 1);
    }
    return result;
}

bool isDigitsAndDashes(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'-'; });
}
