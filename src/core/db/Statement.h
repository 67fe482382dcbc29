#pragma once

#include <QByteArray>
#include <QList>

// A statement ready for the server, as CP949 bytes: the text around its
// values (`pieces`, one more than `values`) and the values themselves. The
// connection writes each value between two pieces as a quoted literal,
// escaped for the session, so no value can change the statement's structure.
struct Statement {
    QList<QByteArray> pieces;
    QList<QByteArray> values;
};
