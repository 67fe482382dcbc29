#pragma once

#include "widgets/GridModel.h"

#include <QAbstractTableModel>
#include <QList>

// Rows held as values, as a table: one column per field of `Row` (its
// fieldNames(), given to the grid by GridModel::FieldRole), each cell the
// row's value(column). `Row` says nothing more unless a subclass answers
// other roles in `rowData`.
template<class Row> class RowValuesModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the rows (one reset).
    void setRows(const QList<Row> &rows)
    {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    const QList<Row> &rows() const { return rows_; }
    // The row's value; an empty row outside the rows.
    Row row(int row) const { return rows_.value(row); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(Row::fieldNames().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows_.size())
            return {};
        const Row &row = rows_.at(index.row());
        return role == Qt::DisplayRole ? QVariant(row.value(index.column())) : rowData(row, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != GridModel::FieldRole))
            return {};
        return Row::fieldNames().value(section);
    }

protected:
    // What a row says for a role other than its texts.
    virtual QVariant rowData(const Row &, int) const { return {}; }

private:
    QList<Row> rows_;
};
