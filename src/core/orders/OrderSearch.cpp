#include "OrderSearch.h"

#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "orders/ReceiptState.h"
#include "text/TextHelpers.h"

namespace OrderSearch {

const QString &periodTooLongMessage()
{
    static const QString message = QStringLiteral("검색기간은 10일을 초과할 수 없습니다.");
    return message;
}

SearchOutcome check(const OrderSearchRequest &request)
{
    if (request.fax.items.size() < 2)
        return SearchOutcome::NothingToSearch;
    // Exactly ten days is allowed, and so is an end before the start.
    if (request.from.daysTo(request.to) > kMaxDays)
        return SearchOutcome::PeriodTooLong;
    return SearchOutcome::Listed;
}

const QString &orderStateExpression()
{
    static const QString expression = QStringLiteral("case when max(jend = '%1') = 1 then '%1' else min(jend) end")
                                          .arg(QChar(ReceiptState::AwaitingClient));
    return expression;
}

// The select list, the tables and their join: the head that the list and
// the lookup of one order share.
static void addListHead(StatementBuilder &q)
{
    // The state is the order's, not that of whichever line the server picks.
    q.add(QStringLiteral("select "
                         "jdate,jtime,jno,jqno,jsenddate,jsendtime,jkcode,jkfcode,jkfname,mname,maddr,jktel,jcname,"
                         "jendmsg,jpno,%1 jend,jkddname,motel,mofax,jcheck,format(sum(jqnty),0) qnty")
              .arg(orderStateExpression()));
    q.add(QStringLiteral("  from jufax    "));
    q.add(QStringLiteral(" left outer join jumchul on jkcode=mcode "));
}

const QString &shopCondition()
{
    static const QString line =
        QStringLiteral(" and convert(cast(mname as binary) using euckr) collate euckr_korean_ci"
                       " like convert(cast(:SHOP as binary) using euckr) collate euckr_korean_ci ");
    return line;
}

const QString &orderNumberCondition()
{
    static const QString line = QStringLiteral("   and trim(leading '0' from jpno) = :JPNO ");
    return line;
}

QString orderNumberIn(const QString &shopBoxText)
{
    const QString text = trimText(shopBoxText);
    if (text.isEmpty())
        return {};
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return {};
    return text;
}

QString buildStatement(StatementBuilder &q, const OrderSearchRequest &request)
{
    addListHead(q);
    q.add(QStringLiteral(" where jdate >= '") + dateToText(request.from) + QStringLiteral("' "));
    q.add(QStringLiteral("   and jdate <= '") + dateToText(request.to) + QStringLiteral("' "));
    const QString last = addFaxNumberCondition(q, request.fax);
    if (request.waitingOnly)
        q.add(QStringLiteral("   and jend = '%1' ").arg(QChar(ReceiptState::AwaitingClient)));
    const QString shop = trimText(request.shopText);
    if (!shop.isEmpty()) {
        // Bound, so a quote cannot end the literal; "%" and "_" still match as
        // LIKE wildcards, and a backslash stands for itself. The column's own
        // latin1 collation would equate thousands of different Hangul
        // syllables byte by byte; read as the Korean character set instead,
        // the match goes character by character, a syllable equals only
        // itself and only ASCII letters ignore case.
        q.add(shopCondition());
        QString pattern = shop;
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        q.setParam(QStringLiteral("SHOP"), QLatin1Char('%') + pattern + QLatin1Char('%'));
    }
    if (!request.orderNumber.isEmpty()) {
        // Bound; "123" finds "000123": order numbers are zero-padded digits.
        q.add(orderNumberCondition());
        QString number = request.orderNumber;
        while (number.startsWith(QLatin1Char('0')))
            number.remove(0, 1);
        q.setParam(QStringLiteral("JPNO"), number);
    }
    q.add(QStringLiteral(" group by jpno, jktel"));
    q.add(QStringLiteral(" order by jdate desc,jtime desc"));
    return last;
}

void buildOrder(StatementBuilder &q, const OrderKey &order)
{
    addListHead(q);
    q.add(QStringLiteral(" where jktel = :FAX1 and jpno = :JPNO "));
    q.add(QStringLiteral(" group by jpno, jktel"));
    q.setParam(QStringLiteral("FAX1"), order.faxNumber);
    q.setParam(QStringLiteral("JPNO"), order.orderNumber);
}

std::optional<OrderListRow> findOrder(DbConnection &db, const OrderKey &order)
{
    StatementBuilder q;
    buildOrder(q, order);
    const QList<OrderListRow> rows = OrderListRow::fromResult(db.select(q.statement()));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

SearchResult run(DbConnection &db, const OrderSearchRequest &request)
{
    SearchResult result;
    result.outcome = check(request);
    if (result.outcome != SearchOutcome::Listed)
        return result;
    StatementBuilder q;
    result.lastNumber = buildStatement(q, request);
    result.rows = OrderListRow::fromResult(db.select(q.statement()));
    return result;
}

} // namespace OrderSearch
