#pragma once

#include "GridColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <vector>

// The rows of any item model as a data grid shows them: the grid's columns
// (each names a source column by its field, see FieldRole), their display
// formats, a line-number column, footer sums, emphasised rows, and sorting by
// a column in the client (`sourceRow` maps a shown row back to the source's).
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Roles a source model answers: its columns' field names (horizontal
    // header; without one the header's text is the name), and whether a row
    // stands out (drawn bold on a pale amber background).
    enum Role {
        FieldRole = Qt::UserRole + 100,
        EmphasisRole,
    };

    explicit GridModel(QObject *parent = nullptr);

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return columns_; }
    void setSourceModel(QAbstractItemModel *source);
    QAbstractItemModel *sourceModel() const { return source_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    bool isEmphasised(int row) const;

    // The source's text of a cell (before display formatting).
    QString text(int row, int column) const;
    // As shown, or as copied: a line-number column gives the shown row's number.
    QString displayText(int row, int column) const;
    int sourceRow(int row) const;
    int shownRow(int sourceRow) const;
    // The footer sum of a column, formatted; empty without a sum.
    QString footerText(int column) const;

signals:
    // The source's rows were replaced (the sort is dropped); emitted after the reset.
    void reloaded();

private:
    void reload();
    QString sourceText(int sourceRow, int column) const;

    QPointer<QAbstractItemModel> source_;
    QList<QMetaObject::Connection> sourceConnections_;
    QList<GridColumn> columns_;
    std::vector<int> sourceColumns_; // source column of each grid column, -1 for none
    std::vector<int> order_;         // shown row -> source row
    std::vector<int> shown_;         // source row -> shown row
};
