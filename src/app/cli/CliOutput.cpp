#include "CliOutput.h"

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

void printError(const QString &message)
{
    const QByteArray bytes = (message + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}
