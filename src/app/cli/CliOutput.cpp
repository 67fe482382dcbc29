#include "CliOutput.h"

#include "text/MessageText.h"

#include <cstdio>

namespace {

// Control characters (C0, DEL and C1) never reach the terminal as they are:
// \t, \n, \r, \\ for the common ones, \xHH and \uHHHH for the rest.
void appendEscape(QByteArray &out, char32_t c)
{
    switch (c) {
    case '\\': out += "\\\\"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    default: break;
    }
    char buffer[8];
    if (c < 0x80)
        std::snprintf(buffer, sizeof buffer, "\\x%02x", unsigned(c));
    else
        std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(c));
    out += buffer;
}

// Escapes the UTF-8 bytes of one value from `start` to the end of `out`.
// ASCII and the lead byte 0xC2 of U+0080..U+009F are never part of another
// sequence, so the scan can go byte by byte.
void escapeFrom(QByteArray &out, qsizetype start)
{
    qsizetype k = start;
    for (; k < out.size(); ++k) {
        const uchar b = uchar(out.at(k));
        if (b < 0x20 || b == '\\' || b == 0x7F || (b == 0xC2 && k + 1 < out.size() && uchar(out.at(k + 1)) < 0xA0))
            break;
    }
    if (k == out.size())
        return; // the usual case: nothing to escape
    QByteArray tail;
    tail.reserve(out.size() - k + 16);
    for (qsizetype i = k; i < out.size(); ++i) {
        const uchar b = uchar(out.at(i));
        if (b == 0xC2 && i + 1 < out.size() && uchar(out.at(i + 1)) >= 0x80 && uchar(out.at(i + 1)) < 0xA0) {
            appendEscape(tail, uchar(out.at(++i)));
        } else if (b < 0x20 || b == '\\' || b == 0x7F) {
            appendEscape(tail, b);
        } else {
            tail += char(b);
        }
    }
    out.truncate(k);
    out += tail;
}

bool writeOut(const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
}

} // namespace

void printRow(const QStringList &values)
{
    QByteArray line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            line += '\t';
        const qsizetype start = line.size();
        line += values.at(i).toUtf8();
        escapeFrom(line, start);
    }
    line += '\n';
    writeOut(line);
}

void printRows(const QList<OrderListRow> &rows)
{
    const qsizetype fields = OrderListRow::fieldNames().size();
    QByteArray out;
    out.reserve(4096);
    for (const OrderListRow &row : rows) {
        for (qsizetype i = 0; i < fields; ++i) {
            if (i)
                out += '\t';
            const qsizetype start = out.size();
            out += row.value(i).toUtf8();
            escapeFrom(out, start);
        }
        out += '\n';
        if (out.size() > 60000) {
            if (!writeOut(out))
                return; // the caller's final flush reports it
            out.clear();
        }
    }
    writeOut(out);
}

void printError(const QString &message)
{
    // Whatever a message quotes, nothing reaches the terminal as a control.
    const QByteArray bytes = (shownOnTerminal(message) + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}
