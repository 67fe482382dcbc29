#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <span>

// Trims characters with codes up to 32 (blanks and control characters) from
// both ends; nothing inside changes.
QString trimText(const QString &text);

// Splits the text at every delimiter into the caller's slots, each piece
// trimmed. Slots after the last piece are left alone; pieces beyond the last
// slot are dropped. Returns how many pieces the text holds, so a caller can
// tell that some did not fit.
int splitText(const QString &text, QChar delimiter, std::span<QString> row);

struct BracketParts {
    QString head;
    QString tail;
};

// Head: the text before the first delimiter, trimmed. Tail: for "(", "[" and
// "{", what stands between it and the first matching closer of the whole text
// (untrimmed, empty when that closer is missing or comes first); for any
// other delimiter, everything after it, trimmed.
BracketParts splitAtBracket(const QString &text, QChar delimiter);

// A typed fax or mobile number reduced to its significant characters:
// punctuation and blanks removed, trimmed, ASCII letters upper-cased.
QString cleanText(const QString &text);

// Whether every character is an ASCII digit or "-" (true for an empty
// text): the form of a fax number, safe in a file name and a statement.
bool isDigitsAndDashes(const QString &text);

// The order table's date form, e.g. 2009.09.25.
QString dateToText(const QDate &date);
QString dateToText(const QDateTime &moment);

// The longest prefix of whole characters whose CP949 length fits the budget.
QString leftBytes(const QString &text, int budget);
