/*
 * Scans the statement text once, character by character. It copies the text into sql, putting ? in
 * place of each :name outside quotes, and records the names and the text pieces between them.
 * StatementBuilder uses names and pieces to bind values.
 */
#include "NamedParameters.h"

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

PlaceholderText replaceNamedParameters(const QString &text)
{
    PlaceholderText out;
    out.sql.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    qsizetype pieceStart = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            // Copy the quoted part whole: doubled quotes and backslash escapes stay inside.
            qsizetype j = i + 1;
            while (j < n) {
                // Inside single or double quotes a backslash skips the next character, so \' does
                // not end the text; backticks have no backslash escape.
                if (text.at(j) == u'\\' && c != u'`') {
                    j += 2;
                    continue;
                }
                if (text.at(j) == c) {
                    if (j + 1 < n && text.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated quote runs to the end of the text; j + 1 steps past the closing
            // quote and is capped at n.
            j = qMin(j + 1, n);
            out.sql += text.mid(i, j - i);
            i = j;
            continue;
        }
        // A colon right after a name character or another colon is not a parameter, so x:y and
        // a::b stay as they are.
        const bool afterName = i > 0 && (isNameChar(text.at(i - 1)) || text.at(i - 1) == u':');
        if (c == u':' && !afterName && i + 1 < n && isNameStart(text.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(text.at(j)))
                ++j;
            // Example: "A = :JPNO OR B = :JPNO" gives names [JPNO, JPNO] and pieces ["A = ", " OR
            // B = ", ""]. The last piece comes from the mid after the loop.
            out.names << text.mid(i + 1, j - i - 1);
            out.pieces << text.mid(pieceStart, i - pieceStart);
            pieceStart = j;
            out.sql += u'?';
            i = j;
            continue;
        }
        out.sql += c;
        ++i;
    }
    out.pieces << text.mid(pieceStart);
    return out;
}
