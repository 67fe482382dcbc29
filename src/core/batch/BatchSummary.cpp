/*
 * Builds the text shown after a batch command from its Results: a header line with counts of
 * chosen outcomes, followed by one block for each outcome that needs naming, listing each such
 * order with its detail. listOf gives an empty string when no order has that outcome, so its block
 * simply does not appear.
 */
#include "BatchSummary.h"
#include "text/MessageText.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

namespace BatchSummary {

namespace {

qsizetype count(const QList<OrderBatch::Result> &results, OrderBatch::Outcome outcome)
{
    return std::count_if(results.begin(), results.end(),
                         [outcome](const OrderBatch::Result &r) { return r.outcome == outcome; });
}

// "<title> N건:" and one line per order with this outcome; "" without one.
QString listOf(const QList<OrderBatch::Result> &results, OrderBatch::Outcome outcome, const QString &title)
{
    QStringList lines;
    for (const OrderBatch::Result &r : results)
        if (r.outcome == outcome)
            lines << QStringLiteral("  %1 %2: %3")
                         .arg(shownInMessage(r.order.faxNumber), shownInMessage(r.order.orderNumber), r.detail);
    if (lines.isEmpty())
        return {};
    // Each block starts with a newline so that it follows the header line; two failures give
    // "\n<title> 2건:\n" and then two indented lines joined by newlines.
    return QStringLiteral("\n%1 %2건:\n").arg(title).arg(lines.size()) + lines.join(QLatin1Char('\n'));
}

} // namespace

QString confirmation(const QList<OrderBatch::Result> &results)
{
    using O = OrderBatch::Outcome;
    // The total counts every result, so the Failed and Unknown orders make up the difference
    // between it and the two counts that follow.
    return QStringLiteral("선택한 주문 %1건: 수신확인 %2건, 이미 처리됨 %3건")
               .arg(results.size())
               .arg(count(results, O::Changed))
               .arg(count(results, O::AlreadyDone))
           + listOf(results, O::Failed, QStringLiteral("실패"))
           + listOf(results, O::Unknown, QStringLiteral("결과 확인 안 됨"));
}

QString workbooks(const QList<OrderBatch::Result> &results, const QString &folder)
{
    return QStringLiteral("엑셀 파일 %1개를 저장했습니다: %2")
               .arg(count(results, OrderBatch::Outcome::Done))
               .arg(QDir::toNativeSeparators(folder))
           + listOf(results, OrderBatch::Outcome::Failed, QStringLiteral("저장하지 못한 주문"));
}

QString unprinted(const QList<OrderBatch::Result> &results)
{
    // trimmed removes the block's leading newline, so the text is empty when nothing failed.
    return listOf(results, OrderBatch::Outcome::Failed, QStringLiteral("인쇄하지 못한 주문")).trimmed();
}

QList<OrderKey> withOutcome(const QList<OrderBatch::Result> &results, OrderBatch::Outcome outcome)
{
    QList<OrderKey> keys;
    for (const OrderBatch::Result &r : results)
        if (r.outcome == outcome)
            keys << r.order;
    return keys;
}

} // namespace BatchSummary
