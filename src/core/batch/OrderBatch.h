#pragma once

#include "orders/OrderKey.h"
#include "orders/OrderListRow.h"
#include "orders/OrderSearch.h"
#include "receipt/ReceiptConfirmation.h"

#include <QList>
#include <QTime>
#include <functional>

class DbConnection;

// Many orders at once, as a list of single-order operations: each runs as it
// would alone (a write is never sent twice, a file is written whole or not at
// all), and each order gets its own result, so a failure part-way says which
// orders were done and which were left untouched.
namespace OrderBatch {

enum class Outcome {
    Done,        // printed or written
    Changed,     // confirmed: its waiting lines became delivered
    AlreadyDone, // nothing was waiting any more (another desk took it in)
    Failed,      // nothing happened to this order; detail says why
    Unknown,     // the confirmation was sent and its answer lost
};

struct Result {
    OrderKey order;
    Outcome outcome = Outcome::Failed;
    QString detail; // lines changed, file written, state found, or the message
};

// "done", "changed", "already-done", "failed", "unknown": the command line's words.
QString outcomeName(Outcome outcome);

// True when no order failed or ended unknown.
bool succeeded(const QList<Result> &results);

// Every order of the search (numbers and dates; the shop text as typed) that
// has a line waiting for this client, newest first (a row's total and state
// are those of its waiting lines). Empty when the request has nothing to
// search; throws AppError for a period the search refuses.
QList<OrderListRow> waitingOrders(DbConnection &db, OrderSearchRequest request);

// "%1 번호로 받은 주문 %2 이(가) 없습니다."
QString missingOrderMessage(const OrderKey &order);

// Called before each order's confirmation with its index (tests step in here).
using BeforeEach = std::function<void(qsizetype index)>;

// Confirms one order: every waiting line, whatever its shop group; a key
// with a group names a shop code that must be one of the order's. Changed when lines changed. An order whose update
// changed nothing is looked up: failed when it does not exist or the key's
// shop code is none of its lines' (nothing changed) or a line of it still
// waits; otherwise already done, with its state. A lock or a lost
// connection is failed or unknown. The command line's single and batch
// confirmations both come here.
Result confirmOne(DbConnection &db, const OrderKey &key, const QTime &now);

// Confirms each order in turn (confirmOne); the batch goes on after a failure.
QList<Result> confirm(DbConnection &db, const QList<OrderKey> &orders, const QTime &now,
                      const BeforeEach &beforeEach = {});

} // namespace OrderBatch
