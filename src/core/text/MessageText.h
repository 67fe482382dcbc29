#pragma once

#include <QString>

// Text from outside (typed options, settings files, paths, environment
// variables) as a message may quote it: control characters (C0, DEL, C1)
// and the characters that reorder or hide text (bidirectional controls,
// zero-width marks, line and paragraph separators) are written as \xHH or
// \uHHHH, so nothing quoted can drive a terminal, move the rest of a
// message or hide a part of it.
QString shownInMessage(const QString &outside);

// A message for a terminal: each line as shownInMessage writes it, the
// line breaks between them kept.
QString shownOnTerminal(const QString &message);

// A fax number as typed, with whatever stands in brackets after it (a
// password) written as "****": "021112222(1234)" shows as "021112222(****)".
QString maskedPassword(const QString &typed);
