/*
 * Reads a configuration file into its sections and key-value pairs with their line numbers,
 * refusing anything that is not plainly of the expected form. read checks that the path is an
 * ordinary file of at most one mebibyte and hands its bytes to parse. parse walks them line by
 * line, tracking the current section and the section and key names already seen, and valueOf turns
 * the text after the first "=" into the value. Every refusal is a ConfigError of Kind::File naming
 * the path and the line.
 */
#include "IniFile.h"
#include "text/MessageText.h"

#include "ConfigError.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

namespace IniFile {

namespace {

[[noreturn]] void refuse(const QString &path, int line, const QString &why)
{
    throw ConfigError(ConfigError::Kind::File, QStringLiteral("설정 파일 %1 의 %2번째 줄을 읽을 수 없습니다: %3")
                                                   .arg(shownInMessage(path))
                                                   .arg(line)
                                                   .arg(why));
}

// The value after "=": quoted as written, or plain up to a ";" comment.
QString valueOf(const QString &raw, const QString &path, int line)
{
    const QString text = raw.trimmed();
    if (!text.startsWith(QLatin1Char('"'))) {
        // Without a leading quote the first ";" starts a comment, so a plain value cannot contain
        // one, while "#" stays part of the value.
        const qsizetype comment = text.indexOf(QLatin1Char(';'));
        return (comment < 0 ? text : text.left(comment)).trimmed();
    }
    QString out;
    qsizetype i = 1;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            break;
        // A backslash takes the next character literally, whatever it is; e.g. "a\"b" gives a"b.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            out += text.at(++i);
            continue;
        }
        out += c;
    }
    // Leaving the loop without meeting a closing quote leaves i at the text size.
    if (i >= text.size())
        refuse(path, line, QStringLiteral("따옴표가 닫히지 않았습니다."));
    const QString rest = text.mid(i + 1).trimmed();
    // After the closing quote only spaces and a ";" or "#" comment may follow.
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(';')) && !rest.startsWith(QLatin1Char('#')))
        refuse(path, line, QStringLiteral("따옴표 뒤에 글자가 있습니다."));
    return out;
}

} // namespace

Contents parse(const QByteArray &bytes, const QString &path)
{
    // Stateless, so an incomplete sequence at the end of one line is not carried into the next.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    Contents contents;
    QSet<QString> seenSections, seenKeys;
    QString section;
    bool inSection = false;
    // Splitting on "\n" alone leaves the "\r" of CRLF lines in place, which is why "\r" is allowed
    // below and later removed by trimmed.
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int number = int(n + 1);
        QByteArray raw = lines.at(n);
        // The UTF-8 byte-order mark is dropped from the first line only.
        if (n == 0 && raw.startsWith("\xEF\xBB\xBF"))
            raw.remove(0, 3);
        const QString text = decoder.decode(raw);
        if (decoder.hasError() || raw.contains('\0'))
            refuse(path, number, QStringLiteral("UTF-8 글자가 아닌 바이트가 있습니다."));
        for (QChar c : text) {
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\r'))
                refuse(path, number, QStringLiteral("제어 문자가 있습니다."));
        }
        const QString line = text.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The size check refuses "[]"; a name of spaces only, as in "[ ]", passes it and
            // becomes an empty section name.
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                refuse(path, number, QStringLiteral("구역 이름이 [이름] 꼴이 아닙니다."));
            section = line.mid(1, line.size() - 2).trimmed();
            if (seenSections.contains(section))
                refuse(path, number, QStringLiteral("구역 [%1] 이(가) 두 번 있습니다.").arg(shownInMessage(section)));
            seenSections.insert(section);
            inSection = true;
            contents.sections << Section{section, number};
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // An index of 0 means an empty key and -1 means no "="; both are refused before the
        // section check, so a bad line outside any section reports its form first.
        if (equals <= 0)
            refuse(path, number, QStringLiteral("키=값 꼴이 아닙니다."));
        if (!inSection)
            refuse(path, number, QStringLiteral("구역([이름]) 밖에 값이 있습니다."));
        const QString key = line.left(equals).trimmed();
        // The newline cannot occur inside a line, so joining section and key with it keeps "[a]
        // bc" and "[ab] c" apart.
        if (seenKeys.contains(section + QLatin1Char('\n') + key))
            refuse(path, number,
                   QStringLiteral("[%1] %2 이(가) 두 번 있습니다.").arg(shownInMessage(section), shownInMessage(key)));
        seenKeys.insert(section + QLatin1Char('\n') + key);
        // Only the text after the first "=" is the value, so any later "=" signs stay in it.
        contents.values << Value{section, key, valueOf(line.mid(equals + 1), path, number), number};
    }
    return contents;
}

Contents read(const QString &path)
{
    const auto unreadable = [&path](const QString &why) {
        return ConfigError(ConfigError::Kind::File,
                           QStringLiteral("설정 파일 %1 을(를) 읽을 수 없습니다: %2").arg(shownInMessage(path), why));
    };
    const QFileInfo info(path);
    if (info.isDir())
        throw unreadable(QStringLiteral("폴더입니다."));
    if (!info.exists())
        throw unreadable(info.isSymLink() ? QStringLiteral("가리키는 파일이 없습니다.")
                                          : QStringLiteral("파일이 없습니다."));
    // A device or a pipe could block or never end.
    if (!info.isFile())
        throw unreadable(QStringLiteral("일반 파일이 아닙니다."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(file.errorString());
    // A configuration is a few lines; anything large is not one.
    const QByteArray bytes = file.read(1 << 20);
    if (file.error() != QFileDevice::NoError)
        throw unreadable(file.errorString());
    if (!file.atEnd())
        throw unreadable(QStringLiteral("너무 큽니다."));
    return parse(bytes, path);
}

} // namespace IniFile
