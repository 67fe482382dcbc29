/*
 * Presents a source item model through the grid's own column list and row order. reload maps each
 * grid column to a source column by field name and resets the rows to the source's order. sort
 * then permutes order_ (shown row to source row) and keeps shown_ as its inverse, so every cell
 * read goes from shown row to source row to source column. Any structural change in the source
 * reloads and so drops the sort, while value changes only repaint. Footer sums, line numbers and
 * display formats are worked out on each read, not stored.
 */
#include "GridModel.h"

#include "text/KoreanCollation.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <numeric>

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) { }

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    columns_ = columns;
    reload();
}

void GridModel::setSourceModel(QAbstractItemModel *source)
{
    // Connections to a previous source are dropped first, so its signals no longer trigger reloads
    // here.
    for (const QMetaObject::Connection &c : std::as_const(sourceConnections_))
        disconnect(c);
    sourceConnections_.clear();
    source_ = source;
    if (source) {
        // Whatever the source changes, the grid shows its rows anew.
        const auto reloadOn = [this, source](auto signal) {
            sourceConnections_ << connect(source, signal, this, [this] { reload(); });
        };
        reloadOn(&QAbstractItemModel::modelReset);
        reloadOn(&QAbstractItemModel::layoutChanged);
        reloadOn(&QAbstractItemModel::rowsInserted);
        reloadOn(&QAbstractItemModel::rowsRemoved);
        reloadOn(&QAbstractItemModel::columnsInserted);
        reloadOn(&QAbstractItemModel::columnsRemoved);
        reloadOn(&QAbstractItemModel::headerDataChanged);
        // Value changes keep the current order and selection: the whole grid is announced as
        // changed instead of the source's range being mapped, and nothing is emitted while there
        // are no rows.
        sourceConnections_ << connect(source, &QAbstractItemModel::dataChanged, this, [this] {
            if (rowCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        });
    }
    reload();
}

void GridModel::reload()
{
    // A full reset, since both the column mapping and the row order are rebuilt.
    beginResetModel();
    sourceColumns_.clear();
    const int sourceColumns = source_ ? source_->columnCount() : 0;
    for (const GridColumn &c : columns_) {
        int found = -1;
        // The first source column whose name matches, ignoring case, wins; a grid column with no
        // field, or with no match, maps to -1 and shows empty.
        for (int column = 0; column < sourceColumns && found < 0 && !c.field.isEmpty(); ++column) {
            QVariant name = source_->headerData(column, Qt::Horizontal, FieldRole);
            if (!name.isValid())
                name = source_->headerData(column, Qt::Horizontal, Qt::DisplayRole);
            if (name.toString().compare(c.field, Qt::CaseInsensitive) == 0)
                found = column;
        }
        sourceColumns_.push_back(found);
    }
    const int rows = source_ ? source_->rowCount() : 0;
    order_.resize(size_t(rows));
    // Back to source order: order_ and shown_ both become 0, 1, 2, ..., which drops any sort.
    std::iota(order_.begin(), order_.end(), 0);
    shown_ = order_;
    endResetModel();
    // Emitted only after endResetModel, so listeners already see the new rows when they react.
    emit reloaded();
}

bool GridModel::isEmphasised(int row) const
{
    const int source = sourceRow(row);
    // The flag is read from the first column of the source row.
    return source >= 0 && source_ && source_->data(source_->index(source, 0), EmphasisRole).toBool();
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(order_.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QString GridModel::sourceText(int sourceRow, int column) const
{
    if (!source_ || column < 0 || column >= int(sourceColumns_.size()) || sourceColumns_[size_t(column)] < 0)
        return {};
    return source_->data(source_->index(sourceRow, sourceColumns_[size_t(column)]), Qt::DisplayRole).toString();
}

QString GridModel::text(int row, int column) const
{
    if (row < 0 || row >= int(order_.size()))
        return {};
    return sourceText(order_[size_t(row)], column);
}

QString GridModel::displayText(int row, int column) const
{
    // Numbers the shown position, so after a sort the lines still read 1, 2, 3 from the top.
    if (columns_.value(column).lineNumber)
        return row >= 0 && row < rowCount() ? QString::number(row + 1) : QString();
    return formatGridValue(text(row, column), columns_.value(column).displayFormat);
}

int GridModel::sourceRow(int row) const
{
    return row >= 0 && row < int(order_.size()) ? order_[size_t(row)] : -1;
}

int GridModel::shownRow(int sourceRow) const
{
    return sourceRow >= 0 && sourceRow < int(shown_.size()) ? shown_[size_t(sourceRow)] : -1;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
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
        // Any column with a display format is right-aligned as a number.
        const bool number = !columns_.value(index.column()).displayFormat.isEmpty();
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return columns_.value(section).title;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    // Columns without a field cannot be sorted and leave the order as it is.
    if (column < 0 || column >= columns_.size() || columns_.at(column).field.isEmpty())
        return;
    emit layoutAboutToBeChanged();
    // Keep the current row and the selection on the same lines.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> sources;
    for (const QModelIndex &i : before)
        sources.push_back(sourceRow(i.row()));
    // Numbers by their value, texts as Korean readers order them; each
    // row's key computed once.
    struct Key {
        bool isNumber = false;
        double number = 0;
        QByteArray text;
    };
    // keys is indexed by source row, which is what order_ holds and what the comparator receives.
    std::vector<Key> keys(order_.size());
    for (size_t row = 0; row < keys.size(); ++row) {
        const QString value = sourceText(int(row), column);
        // An empty or non-numeric cell fails the parse and is compared by its collation key.
        keys[row].number = value.toDouble(&keys[row].isNumber);
        keys[row].text = KoreanCollation::sortKey(value);
    }
    // A stable sort keeps rows with equal keys in their previous shown order, in either direction.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const Key &ka = keys[size_t(a)], &kb = keys[size_t(b)];
        // Two values compare as numbers only when both parse, so "9" comes before "10" ascending;
        // "10" against "abc" falls back to the text keys.
        const int cmp = ka.isNumber && kb.isNumber ? (ka.number < kb.number   ? -1
                                                      : ka.number > kb.number ? 1
                                                                              : 0)
                                                   : (ka.text < kb.text   ? -1
                                                      : kb.text < ka.text ? 1
                                                                          : 0);
        return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    });
    // Rebuilds the inverse map, so shownRow answers for the new order.
    for (size_t i = 0; i < order_.size(); ++i)
        shown_[size_t(order_[i])] = int(i);
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(shownRow(sources[size_t(i)]), before.at(i).column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

QString GridModel::footerText(int column) const
{
    const GridColumn c = columns_.value(column);
    if (!c.footerSum)
        return {};
    qlonglong sum = 0;
    for (int row = 0; row < rowCount(); ++row)
        sum += text(row, column).trimmed().toLongLong();
    return formatGridValue(QString::number(sum), c.displayFormat);
}
