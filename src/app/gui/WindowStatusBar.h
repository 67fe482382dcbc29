#pragma once

#include <QList>
#include <QStatusBar>
#include <exception>

class ListFreshness;
struct OrderListRow;
class QDateTime;
class QLabel;

// The status bar below the grids: its message on the left (where an export
// went, a refusal of the background poll), and on the right the rows
// selected, the orders listed and waiting, the time of the last successful
// refresh and the connection state. The background poll reports its
// failures and refusals here, never in a message box.
//
// Its fields by Qt object name: statusSelected (rows selected, when more than
// one), statusListed, statusWaiting, statusLastRefresh and statusConnection
// (a failure's detail as its tool tip).
class WindowStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 22;

    explicit WindowStatusBar(QWidget *parent = nullptr);

    // The answer to a command refused while one like it waits.
    static const QString &commandUnderWayMessage();

    // The orders listed and those waiting among them.
    void showListed(const QList<OrderListRow> &listed);
    // The time of the last successful refresh; while the list is not current,
    // since when, in red.
    void showFreshness(const ListFreshness &freshness);
    // The rows selected, shown only for more than one.
    void showSelectedCount(int selected);
    void showConnected();
    // A failure at `now`: the state in red with its time, the detail as tool
    // tip. A lock held elsewhere says nothing of the connection: it stays as shown.
    void showFailure(std::exception_ptr error, const QDateTime &now);
    // A lock held elsewhere stopped a statement nobody asked for: the message
    // says so (any other error leaves the message).
    void showLockedElsewhere(std::exception_ptr error);

private:
    QLabel *selectedCount_ = nullptr;
    QLabel *listedCount_ = nullptr;
    QLabel *waitingCount_ = nullptr;
    QLabel *lastRefresh_ = nullptr;
    QLabel *connectionState_ = nullptr;
};
