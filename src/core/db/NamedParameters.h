#pragma once

#include <QString>
#include <QStringList>

// A statement whose named parameters (":JPNO") are replaced by the "?"
// placeholders of a prepared statement; `names` lists them in order of
// appearance (a name used twice appears twice). Quoted texts and
// identifiers are left alone.
struct PlaceholderText {
    QString sql;
    QStringList names;
};

PlaceholderText replaceNamedParameters(const QString &text);
