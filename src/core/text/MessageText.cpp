#include "MessageText.h"

#include <QStringList>

namespace {

bool hidesOrReorders(char32_t c)
{
    return c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E)
           || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

} // namespace

QString shownInMessage(const QString &outside)
{
    QString out;
    out.reserve(outside.size());
    // The loop walks UTF-16 units. The two surrogates of a character beyond the basic plane match
    // neither test, so they pass through unchanged.
    for (const QChar ch : outside) {
        const char32_t c = ch.unicode();
        if (c < 0x80 && isControl(c))
            out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else if (isControl(c) || hidesOrReorders(c))
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return out;
}

QString shownOnTerminal(const QString &message)
{
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = shownInMessage(line);
    return lines.join(QLatin1Char('\n'));
}

QString maskedPassword(const QString &typed)
{
    const qsizetype open = typed.indexOf(QLatin1Char('('));
    if (open < 0)
        return typed;
    const qsizetype close = typed.indexOf(QLatin1Char(')'), open + 1);
    // Without a ")" everything after "(" is dropped: "021(12" gives "021(****". "021(12)34" gives
    // "021(****)34".
    return typed.left(open + 1) + QStringLiteral("****") + (close < 0 ? QString() : typed.mid(close));
}
