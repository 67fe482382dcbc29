/*
 * Holds a built statement and, once opened, the fetched rows with a current row; cells are decoded
 * from CP949 only when read. open, openKept and openTogether fetch through DbConnection and then
 * emit reset followed by changed. Moving the current row emits changed alone. ChangeHold counts
 * nested holders and defers changed until the last release, while reset always goes out at once.
 */
#include "Query.h"

#include "DbConnection.h"
#include "DbError.h"
#include "text/Cp949Codec.h"

#include <algorithm>

static QString decodeCell(QByteArrayView bytes)
{
    return Cp949::decode(bytes.data(), bytes.size());
}

Query::Query(DbConnection &connection, const QString &name)
    : connection_(connection), name_(name)
{
}

void Query::discardRows()
{
    active_ = false;
    pastEnd_ = false;
    row_ = 0;
    result_ = ResultSet();
}

void Query::close()
{
    const bool wasActive = active_;
    discardRows();
    if (wasActive)
        emit reset();
}

void Query::clear()
{
    StatementBuilder::clear();
    rowOrder_ = nullptr;
}

void Query::open()
{
    openWith(false);
}

void Query::openKept()
{
    openWith(true);
}

void Query::openWith(bool kept)
{
    // Closed quietly: the views hear one reset, after the new rows are in.
    discardRows();
    try {
        const Statement bound = statement();
        result_ = kept ? connection_.selectKept(bound) : connection_.select(bound);
        // The row order runs on the fresh rows before active_ is set, so no field read sees the
        // server's order. If it throws, the catch below reports the query closed.
        if (rowOrder_)
            result_.reorder(rowOrder_(result_));
    } catch (...) {
        emit reset(); // the views show the query closed
        throw;
    }
    // active_ is set only after a successful fetch, so a failing statement leaves the query closed
    // with no rows.
    active_ = true;
    emit reset();
    emitChanged();
}

void Query::takeRowsOf(Query &other)
{
    // Only the StatementBuilder part is moved; this query's connection, name and rowOrder_ stay as
    // they were.
    static_cast<StatementBuilder &>(*this) = std::move(static_cast<StatementBuilder &>(other));
    result_ = std::move(other.result_);
    active_ = other.active_;
    // The other query's current row is not carried over: row 1 becomes current, as after open.
    pastEnd_ = false;
    row_ = 0;
    // Clearing empties the other query's statement and parameters whatever the move left.
    // discardRows closes it without emitting reset.
    other.StatementBuilder::clear();
    other.discardRows();
    emit reset();
    if (active_)
        emitChanged();
}

void Query::openTogether(Query &first, Query &second)
{
    first.discardRows();
    second.discardRows();
    QList<ResultSet> rows;
    try {
        rows = first.connection_.selectTogether({first.statement(), second.statement()});
    } catch (...) {
        emit first.reset();
        emit second.reset();
        throw;
    }
    // The results come back in the order sent: index 0 for first and 1 for second. rows.value
    // yields an empty ResultSet for a missing index.
    for (auto [query, result] : {std::pair{&first, 0}, std::pair{&second, 1}}) {
        query->result_ = rows.value(result);
        query->active_ = true;
        emit query->reset();
        query->emitChanged();
    }
}

quint64 Query::execute()
{
    // close emits reset only when rows were open, so views drop rows from an earlier open before
    // the statement runs.
    close();
    return connection_.execute(statement());
}

void Query::emitChanged()
{
    // While any holder lives, a change is only remembered; release later emits one changed however
    // many were held.
    if (changeHolds_ > 0)
        changeHeld_ = true;
    else
        emit changed();
}

Query::ChangeHold::ChangeHold(Query &query) : query_(&query)
{
    ++query_->changeHolds_;
}

Query::ChangeHold::~ChangeHold()
{
    // A holder destroyed without release, as during unwinding, drops the remembered change when it
    // is the last. No changed follows a failed refresh.
    if (query_ && --query_->changeHolds_ == 0)
        query_->changeHeld_ = false;
}

void Query::ChangeHold::release()
{
    if (!query_)
        return;
    Query *query = query_;
    query_ = nullptr;
    // Only the last holder to release emits. An earlier release just lowers the count and leaves
    // changeHeld_ for the last one.
    if (--query->changeHolds_ == 0 && query->changeHeld_) {
        query->changeHeld_ = false;
        emit query->changed();
    }
}

QString Query::field(const QString &name) const
{
    if (!active_ || result_.rowCount == 0)
        return {};
    int column = result_.indexOf(name);
    if (column < 0)
        return {};
    return decodeCell(result_.cell(row_, column));
}

QString Query::value(int row, int column) const
{
    if (!active_ || row < 0 || row >= result_.rowCount || column < 0 || column >= result_.columnCount)
        return {};
    return decodeCell(result_.cell(row, column));
}

void Query::appendUtf8(int row, int column, QByteArray &out) const
{
    if (!active_ || row < 0 || row >= result_.rowCount || column < 0 || column >= result_.columnCount)
        return;
    const QByteArrayView bytes = result_.cell(row, column);
    // ASCII is the same in both encodings; only the rest goes through the codec.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        out.append(bytes);
    else
        out.append(decodeCell(bytes).toUtf8());
}

void Query::setRecNo(int recNo)
{
    if (!active_ || result_.rowCount == 0)
        return;
    // recNo is 1-based and clamped. With 5 rows, setRecNo(0) gives row 0 and setRecNo(99) gives
    // row 4.
    int row = qBound(0, recNo - 1, result_.rowCount - 1);
    pastEnd_ = false;
    if (row != row_) {
        row_ = row;
        emitChanged();
    }
}

void Query::first()
{
    setRecNo(1);
}

void Query::next()
{
    if (!active_ || result_.rowCount == 0)
        return;
    // At the last row next does not move; it sets pastEnd_ so that eof turns true and a while
    // (!eof()) loop ends after the last row.
    if (row_ + 1 >= result_.rowCount) {
        pastEnd_ = true;
        return;
    }
    ++row_;
    emitChanged();
}

bool Query::locate(const QString &fieldName, const QString &value)
{
    if (!active_)
        return false;
    int column = result_.indexOf(fieldName);
    if (column < 0)
        return false;
    for (int row = 0; row < result_.rowCount; ++row) {
        // Each cell of the column is decoded and compared ignoring case. The first match wins.
        if (decodeCell(result_.cell(row, column)).compare(value, Qt::CaseInsensitive) == 0) {
            pastEnd_ = false;
            if (row != row_) {
                row_ = row;
                emitChanged();
            }
            return true;
        }
    }
    return false;
}
