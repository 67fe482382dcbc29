#pragma once

#include "GridColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>
#include <vector>

class Query;

// The rows of an open query as a table, column by column as the grid
// defines them. Sorting reorders the fetched rows here, in the client;
// `sourceRow` maps a shown row back to the query's row.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(QObject *parent = nullptr);

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return columns_; }
    void setQuery(Query *query);
    Query *query() const { return query_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // Rows for which `emphasised` (given the query's row) is true are drawn
    // bold on a pale amber background; read again at each reload.
    void setRowEmphasis(std::function<bool(int queryRow)> emphasised);
    bool isEmphasised(int row) const;

    // The stored text of a cell (before display formatting).
    QString text(int row, int column) const;
    // As shown, or as copied: a line-number column gives the shown row's number.
    QString displayText(int row, int column) const;
    int sourceRow(int row) const;
    int shownRow(int sourceRow) const;
    // The footer sum of a column, formatted; empty without a sum.
    QString footerText(int column) const;

    // Reloads after the query was opened or closed; drops any sort.
    void reload();

private:
    Query *query_ = nullptr;
    QList<GridColumn> columns_;
    std::vector<int> fieldColumns_; // query column of each grid column, -1 for none
    std::vector<int> order_;        // shown row -> query row
    std::vector<int> shown_;        // query row -> shown row
    std::function<bool(int)> emphasis_;
    std::vector<bool> emphasised_; // by query row
};
