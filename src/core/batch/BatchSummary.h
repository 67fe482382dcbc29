#pragma once

#include "OrderBatch.h"

#include <QList>
#include <QString>

// What the window says after a command on several orders: one message for
// the whole batch, naming each order that failed or whose outcome is unknown.
namespace BatchSummary {

// "선택한 주문 N건: 수신확인 C건, 이미 처리됨 A건" and the failed orders.
QString confirmation(const QList<OrderBatch::Result> &results);

// "엑셀 파일 N개를 저장했습니다: <folder>" and the orders not written.
QString workbooks(const QList<OrderBatch::Result> &results, const QString &folder);

// The orders whose sheet could not be laid out ("" when every one was).
QString unprinted(const QList<OrderBatch::Result> &results);

// The orders with this outcome.
QList<OrderKey> withOutcome(const QList<OrderBatch::Result> &results, OrderBatch::Outcome outcome);

} // namespace BatchSummary
