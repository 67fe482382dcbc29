#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// Every row of one SELECT, as the raw CP949 bytes the server sent.
// A NULL value is a null QByteArray.
struct ResultSet {
    QStringList columnNames;
    QHash<QString, int> columnIndex; // lower-case name -> first column of that name
    std::vector<QByteArray> cells;   // row after row
    int columnCount = 0;
    int rowCount = 0;

    void addColumn(const QString &name)
    {
        const QString key = name.toLower();
        if (!columnIndex.contains(key))
            columnIndex.insert(key, columnCount);
        columnNames << name;
        ++columnCount;
    }
    int indexOf(const QString &name) const { return columnIndex.value(name.toLower(), -1); }
    const QByteArray &cell(int row, int column) const
    {
        return cells[size_t(row) * size_t(columnCount) + size_t(column)];
    }
};
