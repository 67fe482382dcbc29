#pragma once

#include "config/AppConfig.h"
#include "db/DbConnection.h"
#include "orders/FaxNumberCondition.h"
#include "orders/ListFreshness.h"
#include "widgets/Interaction.h"

#include "account/ClientSettings.h"
#include "account/StartupCheck.h"
#include "batch/OrderBatch.h"
#include "orders/OrderLineRow.h"
#include "orders/OrderLinesCache.h"
#include "orders/OrderLinesPrefetch.h"

#include "ListRefresh.h"
#include "OrderDetailView.h"
#include "OrderListView.h"
#include "WindowStatusBar.h"

#include <QWidget>
#include <memory>

class AccountPanel;
class DatabaseWorker;
struct ListAndLines;
namespace NewOrderPoll {
struct Result;
}
class DataGrid;
class FlatButton;
class NewOrderAlerts;
class Panel;
class PopupNotifier;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTimer;

// The main window: search and command bar, order list, order detail, the
// account panel and the busy panel, each a class of its own that builds and
// lays out its controls (OrderSearchBar, OrderListView, OrderDetailView,
// AccountPanel, BusyPanel, WindowStatusBar). The window wires them: the
// commands of the search bar and the list are its handlers; the account
// panel and the status bar handle their own controls (the account panel
// tells the window by signals what it changed).
//
// Controls by Qt object name (the tests find them by it), the class that
// holds each, the window's member that points to it, and what it is:
//   mainWindow          MainWindow       (this)                the window
//   searchBar           OrderSearchBar   searchBar_            search and command bar
//   titlePanel          OrderSearchBar   titlePanel_           blue title box
//   titleLabel          OrderSearchBar   titleLabel_           its title
//   periodLabel         OrderSearchBar   periodLabel_          period caption
//   fromDate            OrderSearchBar   fromDate_             first day searched
//   periodDash          OrderSearchBar   periodDash_           dash between the dates
//   toDate              OrderSearchBar   toDate_               last day searched
//   shopLabel           OrderSearchBar   shopLabel_            shop caption
//   shopFilter          OrderSearchBar   shopFilter_           shop name filter, or an order number
//   searchButton        OrderSearchBar   searchButton_         search (F1)
//   exportButton        OrderSearchBar   exportButton_         export workbook (F5)
//   printButton         OrderSearchBar   printButton_          print sheet (F12)
//   confirmButton       OrderSearchBar   confirmButton_        confirm receipt (F9)
//   faxChoiceBox        OrderSearchBar   faxChoiceBox_         fax number searched, or all
//   settingsButton      OrderSearchBar   settingsButton_       opens the account panel
//   selectWaitingButton OrderSearchBar   selectWaitingButton_  수신대기 전체 선택 (Ctrl+Shift+A): selects every
//                                                              waiting order listed
//   waitingOnlyButton   OrderSearchBar   waitingOnlyButton_    수신대기만 (F8): a toggle, lists waiting orders only
//   alertButton         OrderSearchBar   alertButton_          hidden; raises the new-order alert
//   splitter            MainWindow       splitter_             between list and lines
//   orderListPanel      OrderListView    orderList_            the order list: its grid, rows, current and
//                                                              selected orders
//   orderLinesPanel     OrderDetailView  orderDetail_          the order detail: the current order's lines
//   orderList           OrderListView    orderListGrid_        orders found
//   orderLines          OrderDetailView  orderLinesGrid_       lines of the current order
//   accountPanel        AccountPanel     accountPanel_         account panel; its own controls
//                                                              (the form, the numbers, the version) are
//                                                              listed in AccountPanel.h and private to it
//   busyPanel           BusyPanel        busyPanel_            busy indicator
//   busyAnimation       BusyPanel        busyAnimation_        its animation
//   pollTimer           MainWindow       pollTimer_            new-order poll
//   newOrderPopup       MainWindow       newOrderPopup_        new-order alert
//   newOrderTray        NewOrderAlerts   (in alerts_)          tray icon with the waiting count, where the
//                                                              desktop has a tray
//   statusBar           WindowStatusBar  statusBar_            status bar: its fields (statusListed, statusWaiting,
//                                                              statusLastRefresh, statusConnection, statusSelected)
//                                                              are listed in WindowStatusBar.h and private to it
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Message boxes, the preview, beeps, folders, the find dialog and the
    // clock go through `interaction` (tests give their own).
    MainWindow(const AppConfig &config, Interaction &interaction = Interaction::standard(), QWidget *parent = nullptr);
    ~MainWindow() override;

    OrderLinesPrefetch *prefetch() { return prefetch_.get(); }
    // The lines read since the last refresh, shown again without a trip.
    const OrderLinesCache &keptLines() const { return linesCache_; }
    bool startupDone() const { return startupDone_; }
    // A long command is under way (see runInBackground).
    bool busy() const { return busy_; }
    // A statement sent to the window's worker has not answered yet.
    bool waitsOnServer() const;
    // The status bar's answer to a command refused while one like it waits.
    static const QString &commandUnderWayMessage() { return WindowStatusBar::commandUnderWayMessage(); }
    // The interval at which a startup stopped by the database is tried again.
    static constexpr int kStartupRetryMs = 30000;
    // The status bar below the grids; the window is this much taller.
    static constexpr int kStatusBarHeight = WindowStatusBar::kHeight;
    // The window's size at the first start, where the screen has room.
    static constexpr QSize kDesignedSize{1028, 713 + kStatusBarHeight};
    QTimer *startupRetry() const { return startupRetry_; }

    // Handlers (called by controls, shortcut keys and one another).
    void startUp();
    // Sizes the overlay panels to the window and centres them on it.
    void centerPanels();
    // Brings the window, frame included, within the screen's free area
    // (never below its minimum size) and centres it there.
    void fitOnScreen();
    void searchOrders();
    // Searches again as the user last asked, the selected order kept (the
    // first row when it is gone): for every refresh the user did not start.
    // False when no search was sent (nothing to search, or refused); then
    // neither step of `refresh` follows.
    bool refreshKeepingSelection(ListRefresh refresh = {});
    // No number is left to search: the list and the lines empty, and no
    // answer of a search still waiting is shown.
    void showNoOrders();
    // The 수신대기만 toggle: lists waiting orders only, or all again.
    void toggleWaitingOnly();
    // Whether the list's rows describe the server now (false after a failed
    // refresh, until one succeeds).
    bool listIsCurrent() const { return freshness_.isCurrent(); }
    void exportOrder();
    // Reads the order's lines on `db` and writes the workbook to `path`.
    static void writeWorkbook(DbConnection &db, const OrderKey &order, const QString &path);
    void printOrder();
    // Confirms the current order (or the selected ones) on the worker; once
    // it answers the list is refreshed and the list has the focus.
    void confirmReceipt();
    void alertNewOrders();
    // Several orders selected in the list: the commands above act on each.
    void selectWaitingOrders();
    // The orders selected, when the commands take them as a batch: empty
    // when no row or only the current one is selected (the one-order flow).
    QList<OrderKey> batchSelection() const;
    void confirmSelected(const QList<OrderKey> &orders);
    void printSelected(const QList<OrderKey> &orders);
    void exportSelected(const QList<OrderKey> &orders);
    // Runs before each order of a batch confirmation, on the command's thread
    // (tests step in here).
    void setBeforeEachConfirmation(OrderBatch::BeforeEach hook) { beforeEachConfirmation_ = std::move(hook); }
    void pollNewOrders();
    // The popup was clicked: the window to the front, the list refreshed.
    void showNewOrders();
    // The tray icon or its notification was activated: the same, on the
    // order the notification named when it is listed.
    void showNotifiedOrder();
    // Shows the lines of the current order (none without one): at once when
    // read since the last refresh, else once the worker read them.
    void showOrderLines();
    // The orders listed, in the order the search gave them.
    const QList<OrderListRow> &listedOrders() const;
    // The current order of the list (empty texts without one).
    OrderListRow currentOrder() const;
    // The lines shown for it.
    const QList<OrderLineRow> &shownLines() const;
    // The account panel opened on this machine's numbers (its own handlers
    // do the rest; see AccountPanel).
    void openAccountPanel();

    // The number last worked on (by a search, a poll, a save, the panel);
    // the panel opens on it when no number is registered.
    const QString &currentNumber() const { return currentNumber_; }
    void setCurrentNumber(const QString &number) { currentNumber_ = number; }

    // The layout this user left (geometry, splitter, columns' widths and
    // order), from the user's settings; false at the first start, when the
    // designed layout stays. Saved when the window closes.
    bool restoreLayout();
    void saveLayout() const;

    // The fax-number choice as faxChoiceBox_ holds it.
    FaxChoice faxChoice() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildWindow(const AppConfig &config);
    // The status bar after a refresh: the counts, and how current the list is.
    void showListState();
    // A failure in the status bar; without the server the list is no longer current.
    void showConnectionFailure(std::exception_ptr error);
    // The list kept but not current: greyed, and the status bar says since when.
    void showListFreshness();
    void showSelectedCount();
    // Sends the search the bar describes to the worker; the rows replace the
    // list's only when it succeeds, and the lines of the row it ends on come
    // with them. False when nothing was sent.
    bool runSearch(const ListRefresh &refresh);
    // A search's answer: the rows, the lines, then the steps that waited for it.
    void showSearchAnswer(const ListAndLines &answer, quint64 generation, bool keepCurrent);
    // A search's failure: the list kept but no longer current, the steps'
    // failures, then the error said.
    void searchFailed(std::exception_ptr error, bool askedByUser);
    // One step of every refresh waiting for an answer, which no longer waits.
    QList<std::function<void()>> takeAfterRefresh(std::function<void()> ListRefresh::*step);
    // Lines in the lines grid, and the next orders' read ahead.
    void showLines(const QList<OrderLineRow> &lines);
    void showNoLines();
    void showLinesFailure(std::exception_ptr error);
    void prefetchNextOrders();
    // The caption: the design caption and this machine's registered numbers.
    void showNumbersInTitle();
    // The account panel saved the account and the list: the number choice,
    // the caption and the list follow it, and the poll starts with the first number.
    void followSavedAccount();
    // The account panel removed `number` from this machine's list: the
    // choice, the caption and the list follow.
    void followDeletedNumber(const QString &number);
    // Shows the window (restored when minimised) in front of the others.
    void bringToFront();
    void connectHandlers();
    // The account panel's news: the status bar, the number last worked on, a
    // save, a deletion, an error.
    void connectAccountPanel();
    // Runs a handler through the window's general error handling.
    bool guarded(const std::function<void()> &handler);
    // Startup steps from reading the registered numbers to arming the poll;
    // the accounts are checked on the worker and the steps go on when it
    // answers. Unless `firstTry`, an error is not said again.
    void startupChecks(bool firstTry);
    // The steps after the check: the numbers listed, the first search, the poll armed.
    void startWithCheckedEntries(const QList<ClientSettings::Entry> &entries,
                                 const QList<StartupCheck::Result> &results);
    // Confirms the current order on the worker; `focusAfter` takes the focus
    // once it is done. Refused while a confirmation waits.
    void confirmCurrent(QWidget *focusAfter);
    // A confirmation waits for the server: said in the status bar, true.
    bool refuseWhileConfirming();
    // A poll's answer: the list refreshed when orders wait, the alert raised.
    void applyPoll(const NewOrderPoll::Result &result);
    // The busy indicator follows the worker's waiting, shown only for a
    // wait long enough to be seen.
    void showWorkerWaiting(bool waiting);
    // Runs `work` on a thread of its own with a connection of its own and
    // returns when it ended (rethrowing its error); meanwhile the window
    // paints, the busy indicator animates, and input is dropped.
    void runInBackground(const std::function<void(DbConnection &)> &work);
    // Whether the four action keys act now: not while the account panel
    // covers the list, nor while a command is under way.
    bool takesActionKeys() const;
    // Confirms the orders on a connection of the command's own, the busy
    // indicator shown.
    QList<OrderBatch::Result> confirmInBackground(const QList<OrderKey> &orders);
    // The same after an output: when the confirmation cannot run at all,
    // `doneSoFar` (the output's summary) is said before the error.
    QList<OrderBatch::Result> confirmAfter(const QList<OrderKey> &orders, const QString &doneSoFar);
    // Refreshes the list keeping the current order, then says the batch's
    // summary, also when the refresh fails (its error follows).
    void refreshThenTell(const QString &summary);

    Interaction &interaction_;
    OrderLinesCache linesCache_;
    std::unique_ptr<OrderLinesPrefetch> prefetch_; // when the configuration asks for it
    // Every statement of the window, on a thread and a connection of its own.
    std::unique_ptr<DatabaseWorker> worker_;
    QList<ListRefresh> afterRefresh_;   // refreshes sent and not answered yet
    QTimer *workerWaitShown_ = nullptr; // shows the busy indicator for a wait that lasts
    bool busyShownForWorker_ = false;
    bool shown_ = false;
    bool startupDone_ = false;
    bool busy_ = false;
    DatabaseSettings databaseSettings_; // for the connections of long commands
    // A startup that the database stopped is tried again until it completes.
    QTimer *startupRetry_ = nullptr;
    QString exportFolder_;
    int pollSeconds_ = 300;
    QString currentNumber_;
    OrderBatch::BeforeEach beforeEachConfirmation_;
    ListFreshness freshness_;

    // Controls (see the table above).
    Panel *searchBar_ = nullptr;
    Panel *titlePanel_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    QLabel *periodLabel_ = nullptr;
    QDateEdit *fromDate_ = nullptr;
    QLabel *periodDash_ = nullptr;
    QDateEdit *toDate_ = nullptr;
    QLabel *shopLabel_ = nullptr;
    QLineEdit *shopFilter_ = nullptr;
    FlatButton *searchButton_ = nullptr;
    FlatButton *exportButton_ = nullptr;
    FlatButton *printButton_ = nullptr;
    FlatButton *confirmButton_ = nullptr;
    QComboBox *faxChoiceBox_ = nullptr;
    FlatButton *settingsButton_ = nullptr;
    FlatButton *selectWaitingButton_ = nullptr;
    FlatButton *waitingOnlyButton_ = nullptr;
    QPushButton *alertButton_ = nullptr;
    QSplitter *splitter_ = nullptr;
    OrderListView *orderList_ = nullptr;
    OrderDetailView *orderDetail_ = nullptr;
    DataGrid *orderListGrid_ = nullptr;
    DataGrid *orderLinesGrid_ = nullptr;

    AccountPanel *accountPanel_ = nullptr;

    Panel *busyPanel_ = nullptr;
    QLabel *busyAnimation_ = nullptr;
    QTimer *pollTimer_ = nullptr;
    PopupNotifier *newOrderPopup_ = nullptr;
    NewOrderAlerts *alerts_ = nullptr; // the popup's text, sound, tray and exit question
    WindowStatusBar *statusBar_ = nullptr;
};
