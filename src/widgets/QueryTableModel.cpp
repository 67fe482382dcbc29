/*
 * A table model over a Query's fetched rows. reload maps each grid column to a query column,
 * resets order_ (shown row to query row) and shown_ (query row to shown row) to identity, and
 * caches each row's emphasis. sort reorders order_ in the client: values compare as numbers when
 * both parse as numbers, otherwise by Korean collation key. It then rebuilds shown_ as the inverse
 * of order_ and moves persistent indexes so the selection follows its rows. Every cell is read
 * through order_, so reload must follow any change in the query's rows.
 */
#include "QueryTableModel.h"

#include "db/Query.h"
#include "text/KoreanCollation.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <numeric>

QueryTableModel::QueryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void QueryTableModel::setColumns(const QList<GridColumn> &columns)
{
    // The columns change inside their own reset, so views never see the new column list with the
    // old count; reload then rebuilds the field mapping and the rows.
    beginResetModel();
    columns_ = columns;
    endResetModel();
    reload();
}

void QueryTableModel::setQuery(Query *query)
{
    // A null query gives zero rows and empty cells.
    query_ = query;
    reload();
}

void QueryTableModel::reload()
{
    beginResetModel();
    fieldColumns_.clear();
    for (const GridColumn &c : columns_)
        fieldColumns_.push_back(query_ && !c.field.isEmpty() ? query_->fieldIndex(c.field) : -1);
    const int rows = query_ ? query_->recordCount() : 0;
    order_.resize(size_t(rows));
    // Shown row i is query row i until sort reorders the rows; any earlier sort is dropped.
    std::iota(order_.begin(), order_.end(), 0);
    shown_ = order_;
    emphasised_.assign(size_t(rows), false);
    // Evaluated once per reload, by query row, so sorting never calls the emphasis function again.
    if (emphasis_)
        for (int row = 0; row < rows; ++row)
            emphasised_[size_t(row)] = emphasis_(row);
    endResetModel();
}

void QueryTableModel::setRowEmphasis(std::function<bool(int)> emphasised)
{
    emphasis_ = std::move(emphasised);
    reload();
}

bool QueryTableModel::isEmphasised(int row) const
{
    const int source = sourceRow(row);
    // Looked up by query row, so a row's emphasis moves with it when the rows are sorted.
    return source >= 0 && size_t(source) < emphasised_.size() && emphasised_[size_t(source)];
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    // The row count read at the last reload, not a live count from the query.
    return parent.isValid() ? 0 : int(order_.size());
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QString QueryTableModel::text(int row, int column) const
{
    if (!query_ || row < 0 || row >= int(order_.size()) || column < 0 || column >= int(fieldColumns_.size()))
        return {};
    return query_->value(order_[size_t(row)], fieldColumns_[size_t(column)]);
}

QString QueryTableModel::displayText(int row, int column) const
{
    // Numbered by shown position, so line numbers stay 1..n after a sort; shown row 0 reads "1".
    if (columns_.value(column).lineNumber)
        return row >= 0 && row < rowCount() ? QString::number(row + 1) : QString();
    return formatGridValue(text(row, column), columns_.value(column).displayFormat);
}

int QueryTableModel::sourceRow(int row) const
{
    return row >= 0 && row < int(order_.size()) ? order_[size_t(row)] : -1;
}

int QueryTableModel::shownRow(int sourceRow) const
{
    return sourceRow >= 0 && sourceRow < int(shown_.size()) ? shown_[size_t(sourceRow)] : -1;
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        // A line-number column is drawn by the grid's hook, not as a cell text.
        return columns_.value(index.column()).lineNumber ? QString() : displayText(index.row(), index.column());
    if (role == Qt::BackgroundRole && isEmphasised(index.row()))
        return QColor(255, 236, 196);
    if (role == Qt::FontRole && isEmphasised(index.row())) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::TextAlignmentRole) {
        // A column with a display format is treated as a number and right-aligned.
        const bool number = !columns_.value(index.column()).displayFormat.isEmpty();
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return columns_.value(section).title;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

void QueryTableModel::sort(int column, Qt::SortOrder order)
{
    // A column without a field, such as a line-number column, cannot be sorted; the order stays as
    // it is.
    if (column < 0 || column >= columns_.size() || columns_.at(column).field.isEmpty())
        return;
    emit layoutAboutToBeChanged();
    // Keep the current row and the selection on the same lines.
    const QModelIndexList before = persistentIndexList();
    // Persistent indexes are recorded by query row before the reorder, then mapped to their new
    // shown rows.
    std::vector<int> sources;
    for (const QModelIndex &i : before)
        sources.push_back(sourceRow(i.row()));
    const int fieldColumn = fieldColumns_[size_t(column)];
    // Numbers by their value, texts as Korean readers order them; each
    // row's key computed once.
    struct Key {
        bool isNumber = false;
        double number = 0;
        QByteArray text;
    };
    std::vector<Key> keys(order_.size());
    for (size_t row = 0; row < keys.size(); ++row) {
        // keys is indexed by query row, because the comparator receives entries of order_, which
        // are query rows.
        const QString value = query_ ? query_->value(int(row), fieldColumn) : QString();
        keys[row].number = value.toDouble(&keys[row].isNumber);
        keys[row].text = KoreanCollation::sortKey(value);
    }
    // stable_sort keeps rows with equal keys in their previous order, so the earlier sort becomes
    // the tie-break.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const Key &ka = keys[size_t(a)], &kb = keys[size_t(b)];
        const int cmp = ka.isNumber && kb.isNumber ? (ka.number < kb.number ? -1 : ka.number > kb.number ? 1 : 0)
                                                   : (ka.text < kb.text ? -1 : kb.text < ka.text ? 1 : 0);
        // Descending flips the comparison instead of reversing the result, so ties keep their
        // order in both directions.
        return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    });
    // shown_ becomes the inverse of order_: if order_ is {2,0,1}, shown_ is {1,2,0}.
    for (size_t i = 0; i < order_.size(); ++i)
        shown_[size_t(order_[i])] = int(i);
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(shownRow(sources[size_t(i)]), before.at(i).column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

QString QueryTableModel::footerText(int column) const
{
    const GridColumn c = columns_.value(column);
    if (!c.footerSum)
        return {};
    qlonglong sum = 0;
    // Each cell is trimmed and read as a whole number. Text that does not parse, including a
    // decimal such as "1.5", adds 0.
    for (int row = 0; row < rowCount(); ++row)
        sum += text(row, column).trimmed().toLongLong();
    return formatGridValue(QString::number(sum), c.displayFormat);
}
