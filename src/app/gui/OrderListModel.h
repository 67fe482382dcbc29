#pragma once

#include "orders/OrderListRow.h"

#include <QAbstractTableModel>
#include <QList>

// The orders found, as a table: one column per field of the listing (named
// by GridModel::FieldRole), the state label last; waiting orders emphasised.
class OrderListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit OrderListModel(QObject *parent = nullptr);

    // Replaces the rows (one reset).
    void setRows(const QList<OrderListRow> &rows);
    const QList<OrderListRow> &rows() const { return rows_; }
    // The row's order; an empty row outside the rows.
    OrderListRow row(int row) const { return rows_.value(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<OrderListRow> rows_;
};
