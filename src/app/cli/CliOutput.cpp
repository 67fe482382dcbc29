#include "CliOutput.h"

#include "db/Query.h"

#include <algorithm>
#include <cstdio>

namespace {

QString escaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

void printRow(const QStringList &values)
{
    static QString line;
    line.clear();
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            line += QLatin1Char('\t');
        const QString &v = values.at(i);
        const bool plain = std::none_of(v.begin(), v.end(), [](QChar c) {
            return c == u'\\' || c == u'\t' || c == u'\n' || c == u'\r';
        });
        line += plain ? v : escaped(v);
    }
    line += QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void printRows(const Query &query, const QStringList &fields)
{
    QList<int> columns;
    for (const QString &f : fields)
        columns << query.fieldIndex(f);
    QByteArray out;
    out.reserve(4096);
    for (int r = 0; r < query.recordCount(); ++r) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i)
                out += '\t';
            const qsizetype start = out.size();
            query.appendUtf8(r, columns.at(i), out);
            // The separators are ASCII, never part of a UTF-8 sequence.
            for (qsizetype k = start; k < out.size(); ++k) {
                const char c = out.at(k);
                const char *escape = c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : nullptr;
                if (escape) {
                    out.replace(k, 1, escape);
                    ++k;
                }
            }
        }
        out += '\n';
        if (out.size() > 60000) {
            std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
            out.clear();
        }
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

void printError(const QString &message)
{
    const QByteArray bytes = (message + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}
