#pragma once

#include <QByteArray>
#include <QString>

// Texts compared as Korean readers expect: Hangul syllables in dictionary
// order (the order of the Unicode syllable block, syllables that only the
// extended Korean code page holds included), spaces, punctuation, digits and
// Latin letters before Hangul, Latin letters without regard to case first.
// The database's latin1 collation compares the CP949 bytes instead, which
// gives no Korean order at all, so lines are ordered here, in the client.
namespace KoreanCollation {

// A key whose byte order (memcmp) is the text's order; equal keys mean
// equal texts for the reader. Computing it once per text and comparing keys
// is much faster than comparing the texts again and again.
QByteArray sortKey(const QString &text);

// <0, 0 or >0 as a sorts before, with or after b.
int compare(const QString &a, const QString &b);

} // namespace KoreanCollation
