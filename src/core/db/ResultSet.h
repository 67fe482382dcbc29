#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// Every row of one SELECT, as the raw CP949 bytes the server sent, kept in
// one buffer (one allocation per result, not per cell).
class ResultSet {
public:
    QStringList columnNames;
    int columnCount = 0;
    int rowCount = 0;

    void addColumn(const QString &name)
    {
        const QString key = name.toLower();
        if (!columnIndex_.contains(key))
            columnIndex_.insert(key, columnCount);
        columnNames << name;
        ++columnCount;
    }
    // The first column of that name, ignoring case; -1 when there is none.
    int indexOf(const QString &name) const
    {
        auto it = columnIndex_.constFind(name.toLower());
        return it == columnIndex_.constEnd() ? -1 : *it;
    }

    void reserve(size_t cells) { cells_.reserve(cells); }
    void addCell(const char *bytes, size_t length)
    {
        if (!bytes) {
            cells_.push_back({0, -1});
            return;
        }
        cells_.push_back({qsizetype(data_.size()), qsizetype(length)});
        data_.append(bytes, qsizetype(length));
    }
    void endRow() { ++rowCount; }

    // Puts the rows in the given order: `order[i]` is the row that becomes
    // row i. Every row appears once. The bytes stay where they are.
    void reorder(const std::vector<int> &order)
    {
        std::vector<Cell> cells;
        cells.reserve(cells_.size());
        for (int row : order)
            for (int column = 0; column < columnCount; ++column)
                cells.push_back(cells_[size_t(row) * size_t(columnCount) + size_t(column)]);
        cells_ = std::move(cells);
    }

    // NULL reads as an empty view.
    QByteArrayView cell(int row, int column) const
    {
        const Cell &c = cells_[size_t(row) * size_t(columnCount) + size_t(column)];
        return c.length < 0 ? QByteArrayView() : QByteArrayView(data_.constData() + c.offset, c.length);
    }
    // The cell as Qt text; NULL, and a column of -1 (one not found), read as empty.
    QString text(int row, int column) const;
    bool isNull(int row, int column) const
    {
        return cells_[size_t(row) * size_t(columnCount) + size_t(column)].length < 0;
    }

private:
    struct Cell {
        qsizetype offset;
        qsizetype length; // -1: NULL
    };
    QHash<QString, int> columnIndex_;
    std::vector<Cell> cells_;
    QByteArray data_;
};
