#pragma once

class Query;

// Facts about the rows of the open order list, read from each row's state
// code (never from its label, which is only for showing).
namespace ListedOrders {

// Whether the order of this row (from 0) waits to be taken in by this client.
bool isWaiting(const Query &orderList, int row);

// How many listed orders wait.
int waitingCount(const Query &orderList);

} // namespace ListedOrders
