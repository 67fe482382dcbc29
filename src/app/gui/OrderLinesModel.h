#pragma once

#include "orders/OrderLineRow.h"

#include <QAbstractTableModel>
#include <QList>

// The lines of the order shown, as a table: one column per field of a line
// (named by GridModel::FieldRole).
class OrderLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit OrderLinesModel(QObject *parent = nullptr);

    // Replaces the lines (one reset).
    void setRows(const QList<OrderLineRow> &rows);
    const QList<OrderLineRow> &rows() const { return rows_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<OrderLineRow> rows_;
};
