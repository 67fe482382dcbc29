#pragma once

#include "OrderKey.h"
#include "OrderLineRow.h"
#include "OrderSearch.h"

#include <QList>
#include <exception>

// A search and the lines of the order the list will show, read by one job,
// so that a window gets both in one answer.
struct ListAndLines {
    SearchResult list;
    OrderKey shown; // the order whose lines were read: none when nothing is listed
    QList<OrderLineRow> lines;
    std::exception_ptr linesFailure; // the list was read, its lines were not

    // Runs the search, then reads the lines of `keep` while it is listed,
    // else of the first row. Errors of the search propagate.
    static ListAndLines read(DbConnection &db, const OrderSearchRequest &request, const OrderKey &keep);
};
