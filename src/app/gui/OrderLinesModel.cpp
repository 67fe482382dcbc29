/*
 * Presents a list of order lines as a flat table with one row per line and one column per field
 * name of OrderLineRow, answering display text only. setRows swaps in a whole new list, and each
 * header gives the field's name.
 */
#include "OrderLinesModel.h"

#include "widgets/GridModel.h"

OrderLinesModel::OrderLinesModel(QObject *parent) : QAbstractTableModel(parent) {}

void OrderLinesModel::setRows(const QList<OrderLineRow> &rows)
{
    // The reset makes attached views drop every index and re-read the counts, since the new list
    // can be any length.
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int OrderLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int OrderLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(OrderLineRow::fieldNames().size());
}

QVariant OrderLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || role != Qt::DisplayRole)
        return {};
    return rows_.at(index.row()).value(index.column());
}

QVariant OrderLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // The header text and the field key are the same name; a section past the last field gives an
    // empty string.
    if (role == Qt::DisplayRole || role == GridModel::FieldRole)
        return OrderLineRow::fieldNames().value(section);
    return {};
}
