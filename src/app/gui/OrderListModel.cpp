/*
 * Presents the orders found as a flat table with one row per order and one column per field name
 * of OrderListRow. Beside the display text, each cell answers GridModel::EmphasisRole with whether
 * its order waits, so a whole waiting row can be drawn differently. setRows replaces the whole
 * list at once.
 */
#include "OrderListModel.h"

#include "widgets/GridModel.h"

OrderListModel::OrderListModel(QObject *parent) : QAbstractTableModel(parent) {}

void OrderListModel::setRows(const QList<OrderListRow> &rows)
{
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int OrderListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int OrderListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(OrderListRow::fieldNames().size());
}

QVariant OrderListModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an invalid value for every role, so a stale index from a view never
    // reads outside the list.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const OrderListRow &order = rows_.at(index.row());
    if (role == Qt::DisplayRole)
        return order.value(index.column());
    // The answer is the same for every column of a row, so the emphasis marks whole rows.
    if (role == GridModel::EmphasisRole)
        return order.isWaiting();
    return {};
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole || role == GridModel::FieldRole)
        return OrderListRow::fieldNames().value(section);
    return {};
}
