#include "OrderLines.h"

#include "db/Query.h"
#include "text/Cp949Codec.h"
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

void build(Query &q, const QString &jpno, const QString &jktel, const std::optional<Group> &group)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select mname,jdname,jqnty,jcname,jsucost,jbigo,jkfname,jkcode,jkfcode,jisbn ,replace(jbigo,'**','') jbigo2 "));
    q.add(QStringLiteral(" from jufax "));
    q.add(QStringLiteral(" left outer join jumchul on jkcode=mcode "));
    q.add(QStringLiteral(" where JPNO=:JPNO and jktel=:jktel "));
    if (group) {
        q.add(QStringLiteral(" and jkcode=:jkcode and jkfcode=:jkfcode "));
        q.setParam(QStringLiteral("jkcode"), group->jkcode);
        q.setParam(QStringLiteral("jkfcode"), group->jkfcode);
    }
    // The order of entry, so that lines equal by every key stay in it. The
    // keys themselves are compared in the client: the server's latin1
    // collation gives Korean text no order a reader would recognise.
    q.add(QStringLiteral(" order by jno"));
    q.setParam(QStringLiteral("JPNO"), jpno);
    q.setParam(QStringLiteral("jktel"), jktel);
    q.setRowOrder(&arrange);
}

namespace {

struct LineKeys {
    QString jkcode;
    QString jkfcode;
    QList<QByteArray> keys; // collation keys, compared in turn
};

QString text(const ResultSet &rows, int row, int column)
{
    if (column < 0)
        return {};
    const QByteArrayView bytes = rows.cell(row, column);
    return Cp949::decode(bytes.data(), bytes.size());
}

} // namespace

std::vector<int> arrange(const ResultSet &rows)
{
    const int jkcode = rows.indexOf(QStringLiteral("jkcode"));
    const int jkfcode = rows.indexOf(QStringLiteral("jkfcode"));
    const int jbigo = rows.indexOf(QStringLiteral("jbigo"));
    const int jbigo2 = rows.indexOf(QStringLiteral("jbigo2"));
    const int jcname = rows.indexOf(QStringLiteral("jcname"));
    const int jdname = rows.indexOf(QStringLiteral("jdname"));
    std::vector<LineKeys> lines(size_t(rows.rowCount));
    for (int row = 0; row < rows.rowCount; ++row) {
        LineKeys &l = lines[size_t(row)];
        l.jkcode = text(rows, row, jkcode);
        l.jkfcode = text(rows, row, jkfcode);
        // Exact equality decides the special shop, not the collation.
        const QList<int> columns = l.jkcode == specialShopCode() ? QList<int>{jbigo, jdname}
                                                                   : QList<int>{jbigo2, jcname, jdname};
        for (int column : columns)
            l.keys << KoreanCollation::sortKey(text(rows, row, column));
    }
    std::vector<int> order(size_t(rows.rowCount));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const LineKeys &la = lines[size_t(a)], &lb = lines[size_t(b)];
        if (const int c = la.jkcode.compare(lb.jkcode); c != 0)
            return c < 0;
        if (const int c = la.jkfcode.compare(lb.jkfcode); c != 0)
            return c < 0;
        return la.keys < lb.keys;
    });
    return order;
}

int groupCount(const Query &lines)
{
    const int jkcode = lines.fieldIndex(QStringLiteral("jkcode"));
    const int jkfcode = lines.fieldIndex(QStringLiteral("jkfcode"));
    int groups = 0;
    QString lastCode, lastRecipient;
    // The lines come group by group (see arrange).
    for (int row = 0; row < lines.recordCount(); ++row) {
        const QString code = lines.value(row, jkcode), recipient = lines.value(row, jkfcode);
        if (row == 0 || code != lastCode || recipient != lastRecipient)
            ++groups;
        lastCode = code;
        lastRecipient = recipient;
    }
    return groups;
}

} // namespace OrderLines
