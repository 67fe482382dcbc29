#pragma once

#include "OrderFields.h"
#include "db/ResultSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// A row value's fields in a fixed order, each with its field name: one table
// drives the names, the reading of a result and the listing of a row, so
// they cannot drift apart.
template<class Row, size_t N> struct FieldTable {
    struct Slot {
        OrderFields::Name name;
        QString Row::*member;
    };
    std::array<Slot, N> fields;

    QStringList names() const
    {
        QStringList list;
        for (const Slot &s : fields)
            list << QString(s.name);
        return list;
    }
    QStringList values(const Row &row) const
    {
        QStringList list;
        list.reserve(qsizetype(N));
        for (const Slot &s : fields)
            list << row.*s.member;
        return list;
    }
    // Empty outside the table.
    QString value(const Row &row, qsizetype field) const
    {
        return field >= 0 && field < qsizetype(N) ? row.*fields[size_t(field)].member : QString();
    }
    // Every row of a result, by field name; a field the result lacks reads as empty.
    QList<Row> read(const ResultSet &rows) const
    {
        std::array<int, N> columns;
        for (size_t i = 0; i < N; ++i)
            columns[i] = rows.indexOf(QString(fields[i].name));
        QList<Row> list;
        list.reserve(rows.rowCount);
        for (int r = 0; r < rows.rowCount; ++r) {
            Row value;
            for (size_t i = 0; i < N; ++i)
                value.*fields[i].member = rows.text(r, columns[i]);
            list << value;
        }
        return list;
    }
};
