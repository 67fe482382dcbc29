/*
 * Builds the statement for an order's lines and arranges the result in the client. The server
 * returns the lines by entry number, and a stable sort by shop group and collation keys puts them
 * in reading order. rowsOf applies that order before the result becomes rows, so every reader sees
 * the same sequence, and groupCount relies on it.
 */
#include "OrderLines.h"

#include "OrderFields.h"
#include "db/DbConnection.h"
#include "db/ResultSet.h"
#include "db/StatementBuilder.h"
#include "text/KoreanCollation.h"

#include <QList>
#include <algorithm>
#include <numeric>

namespace OrderLines {

const QString &specialShopCode()
{
    static const QString code = QStringLiteral("00618");
    return code;
}

Statement statement(const OrderKey &key)
{
    StatementBuilder q;
    q.add(QStringLiteral(
        "select mname,jdname,jqnty,jcname,jsucost,jbigo,jkfname,jkcode,jkfcode,jisbn ,replace(jbigo,'**','') jbigo2 "));
    q.add(QStringLiteral(" from jufax "));
    q.add(QStringLiteral(" left outer join jumchul on jkcode=mcode "));
    q.add(QStringLiteral(" where JPNO=:JPNO and jktel=:jktel "));
    if (key.group) {
        q.add(QStringLiteral(" and jkcode=:jkcode and jkfcode=:jkfcode "));
        q.setParam(QStringLiteral("jkcode"), key.group->shopCode);
        q.setParam(QStringLiteral("jkfcode"), key.group->recipientCode);
    }
    // The order of entry, so that lines equal by every key stay in it. The
    // keys themselves are compared in the client: the server's latin1
    // collation gives Korean text no order a reader would recognise.
    q.add(QStringLiteral(" order by jno"));
    q.setParam(QStringLiteral("JPNO"), key.orderNumber);
    q.setParam(QStringLiteral("jktel"), key.faxNumber);
    return q.statement();
}

QList<OrderLineRow> rowsOf(ResultSet rows)
{
    // The reorder comes first because fromResult reads rows in the result's order.
    rows.reorder(arrange(rows));
    return OrderLineRow::fromResult(rows);
}

QList<OrderLineRow> read(DbConnection &db, const OrderKey &key)
{
    return rowsOf(db.select(statement(key)));
}

namespace {

struct LineKeys {
    QString shopCode;
    QString recipientCode;
    QList<QByteArray> keys; // collation keys, compared in turn
};

int columnOf(const ResultSet &rows, OrderFields::Name name)
{
    return rows.indexOf(QString(name));
}

} // namespace

std::vector<int> arrange(const ResultSet &rows)
{
    const int shopCode = columnOf(rows, OrderFields::shopCode);
    const int recipientCode = columnOf(rows, OrderFields::recipientCode);
    const int remarks = columnOf(rows, OrderFields::remarks);
    const int plainRemarks = columnOf(rows, OrderFields::plainRemarks);
    const int publisher = columnOf(rows, OrderFields::publisher);
    const int title = columnOf(rows, OrderFields::title);
    // Keys are computed once per line, not in each comparison of the sort.
    std::vector<LineKeys> lines(size_t(rows.rowCount));
    for (int row = 0; row < rows.rowCount; ++row) {
        LineKeys &l = lines[size_t(row)];
        l.shopCode = rows.text(row, shopCode);
        l.recipientCode = rows.text(row, recipientCode);
        // Exact equality decides the special shop, not the collation.
        const QList<int> columns =
            l.shopCode == specialShopCode() ? QList<int>{remarks, title} : QList<int>{plainRemarks, publisher, title};
        // The special shop has two keys and the other shops have three. Lines compared by keys
        // already share a shop code, so their key lists are the same length.
        for (int column : columns)
            l.keys << KoreanCollation::sortKey(rows.text(row, column));
    }
    std::vector<int> order(size_t(rows.rowCount));
    // Indexes 0 to n-1 in entry order, so that stable_sort keeps lines equal in every key as the
    // server returned them.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const LineKeys &la = lines[size_t(a)], &lb = lines[size_t(b)];
        if (const int c = la.shopCode.compare(lb.shopCode); c != 0)
            return c < 0;
        if (const int c = la.recipientCode.compare(lb.recipientCode); c != 0)
            return c < 0;
        // Key lists compare element by element: the first key decides, and the next one counts
        // only on a tie.
        return la.keys < lb.keys;
    });
    return order;
}

int groupCount(const QList<OrderLineRow> &lines)
{
    int groups = 0;
    // The lines come group by group (see arrange).
    for (qsizetype row = 0; row < lines.size(); ++row) {
        const OrderLineRow &line = lines.at(row);
        // A group starts at the first line and wherever the shop or recipient code changes. For
        // example, the codes A/1, A/1, A/2 and B/1 make 3 groups, and no lines make 0.
        if (row == 0 || line.shopCode != lines.at(row - 1).shopCode
            || line.recipientCode != lines.at(row - 1).recipientCode)
            ++groups;
    }
    return groups;
}

} // namespace OrderLines
