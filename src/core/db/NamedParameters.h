#pragma once

#include <QString>
#include <QStringList>

// A statement whose named parameters (":JPNO") are replaced by the "?"
// placeholders of a prepared statement; `names` lists them in order of
// appearance (a name used twice appears twice). Quoted texts and
// identifiers are left alone. `pieces` holds the text around the
// placeholders: one more piece than names, the values go between them.
struct PlaceholderText {
    QString sql;
    QStringList names;
    QStringList pieces;
};

PlaceholderText replaceNamedParameters(const QString &text);
