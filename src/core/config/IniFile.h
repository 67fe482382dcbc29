#pragma once

#include <QList>
#include <QString>

// A strict reader of the configuration's INI form: "[section]" lines,
// "key=value" lines, blank lines and comments (";" or "#" at the start of a
// line, or ";" after an unquoted value). A value in double quotes is taken as
// written (\" and \\ inside stand for " and \). Anything else, bytes that are
// not UTF-8, a key outside every section or a key given twice throws
// ConfigError naming the file and the line.
namespace IniFile {

struct Value {
    QString section;
    QString key;
    QString text;
    int line = 0;
};

struct Section {
    QString name;
    int line = 0;
};

struct Contents {
    QList<Section> sections;
    QList<Value> values;
};

// Throws ConfigError (Kind::File) when the path is not a readable file or
// its text is not of the form above.
Contents read(const QString &path);
Contents parse(const QByteArray &bytes, const QString &path);

} // namespace IniFile
