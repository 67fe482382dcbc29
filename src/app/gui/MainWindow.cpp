#include "MainWindow.h"

#include "AccountPanel.h"
#include "NewOrderAlerts.h"
#include "account/ClientSettings.h"
#include "db/DatabaseWorker.h"
#include "db/DbError.h"
#include "orders/ListedOrders.h"
#include "orders/OrderLines.h"
#include "orders/OrderSearch.h"
#include "platform/Registry.h"
#include "text/TextHelpers.h"
#include "widgets/BusyIndicator.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/GridModel.h"
#include "widgets/Guarded.h"
#include "widgets/Interaction.h"
#include "widgets/Panel.h"
#include "widgets/PopupNotifier.h"
#include "widgets/WindowStyling.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStatusBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>

MainWindow::MainWindow(const AppConfig &config, Interaction &interaction, QWidget *parent)
    : QWidget(parent), interaction_(interaction), databaseSettings_(config.database),
      exportFolder_(config.exportFolder), pollSeconds_(config.pollSeconds)
{
    BusyIndicator::setAnimationFile(config.animationFile);
    if (config.database.prefetch)
        prefetch_ = std::make_unique<OrderLinesPrefetch>(linesCache_, config.database);
    worker_ = std::make_unique<DatabaseWorker>(config.database);
    buildWindow(config);
    alerts_ = new NewOrderAlerts(this, *newOrderPopup_, interaction_, {config.alertSound, config.askOnExit});
    connectHandlers();
}

MainWindow::~MainWindow()
{
    // No answer reaches a window being torn down.
    worker_.reset();
    prefetch_.reset();
}

bool MainWindow::guarded(const std::function<void()> &handler)
{
    return runGuarded(interaction_, this, [this, &handler] {
        try {
            handler();
        } catch (const DbError &) {
            showConnectionFailure(std::current_exception());
            throw;
        }
    });
}

void MainWindow::connectHandlers()
{
    auto on = [this](auto *sender, auto signal, void (MainWindow::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    // A command the user starts: the status bar's message of the one before goes.
    auto command = [this](auto *sender, auto signal, void (MainWindow::*handler)()) {
        connect(sender, signal, this, [this, handler] {
            statusBar_->clearMessage();
            guarded([this, handler] { (this->*handler)(); });
        });
    };
    command(searchButton_, &QAbstractButton::clicked, &MainWindow::searchOrders);
    command(exportButton_, &QAbstractButton::clicked, &MainWindow::exportOrder);
    command(printButton_, &QAbstractButton::clicked, &MainWindow::printOrder);
    command(confirmButton_, &QAbstractButton::clicked, &MainWindow::confirmReceipt);
    command(settingsButton_, &QAbstractButton::clicked, &MainWindow::openAccountPanel);
    command(selectWaitingButton_, &QAbstractButton::clicked, &MainWindow::selectWaitingOrders);
    command(waitingOnlyButton_, &QAbstractButton::clicked, &MainWindow::toggleWaitingOnly);
    on(alertButton_, &QAbstractButton::clicked, &MainWindow::alertNewOrders);
    connect(pollTimer_, &QTimer::timeout, this, &MainWindow::pollNewOrders); // reports its own errors
    connect(worker_.get(), &DatabaseWorker::waitingChanged, this, &MainWindow::showWorkerWaiting);
    on(newOrderPopup_, &PopupNotifier::clicked, &MainWindow::showNewOrders);
    on(alerts_, &NewOrderAlerts::windowWanted, &MainWindow::showNotifiedOrder);
    connect(alerts_, &NewOrderAlerts::statusMessage, statusBar_,
            [this](const QString &text) { statusBar_->showMessage(text); });
    connectAccountPanel();
    // A move to another order shows its lines; a refresh reads them itself.
    connect(orderList_, &OrderListView::currentOrderChanged, this, [this] { guarded([this] { showOrderLines(); }); });

    // The four actions: their keys work wherever the focus is in the window.
    const std::pair<QKeyCombination, void (MainWindow::*)()> actions[] = {
        {Qt::Key_F1, &MainWindow::searchOrders},
        {Qt::Key_F5, &MainWindow::exportOrder},
        {Qt::Key_F12, &MainWindow::printOrder},
        {Qt::Key_F9, &MainWindow::confirmReceipt},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_A, &MainWindow::selectWaitingOrders},
    };
    for (const auto &[key, handler] : actions) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, handler] {
            if (!takesActionKeys())
                return;
            statusBar_->clearMessage();
            guarded([this, handler] { (this->*handler)(); });
        });
    }
    // F8 flips the 수신대기만 toggle as a click on it does.
    auto *waitingOnlyKey = new QShortcut(QKeySequence(Qt::Key_F8), this);
    waitingOnlyKey->setContext(Qt::WindowShortcut);
    connect(waitingOnlyKey, &QShortcut::activated, this, [this] {
        if (takesActionKeys())
            waitingOnlyButton_->click();
    });

    // A database that was away at startup: the checks, the first search and
    // the poll follow once it answers again (an error is not shown twice).
    startupRetry_ = new QTimer(this);
    startupRetry_->setSingleShot(true);
    connect(startupRetry_, &QTimer::timeout, this, [this] { startupChecks(false); });
    connect(orderListGrid_->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::showSelectedCount);

    shopFilter_->installEventFilter(this);

    orderListGrid_->setInteraction(&interaction_);
    orderLinesGrid_->setInteraction(&interaction_);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // The list has the focus from the start (never the year of a date box,
    // which the arrows would change), also while the database is away.
    orderListGrid_->setFocus();
    // Once the window is on screen, so that startup messages appear over it.
    QTimer::singleShot(0, this, [this] { startUp(); });
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centerPanels();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == shopFilter_ && event->type() == QEvent::KeyPress) {
        // In the shop filter, Enter searches and Escape moves to the end date.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { searchOrders(); });
            return true;
        }
        if (key == Qt::Key_Escape) {
            toDate_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::takesActionKeys() const
{
    return !accountPanel_->isVisible() && !busy_;
}

FaxChoice MainWindow::faxChoice() const
{
    FaxChoice choice;
    for (int i = 0; i < faxChoiceBox_->count(); ++i)
        choice.items << faxChoiceBox_->itemText(i);
    // Text typed into the box instead of a picked item selects nothing.
    const int index = faxChoiceBox_->currentIndex();
    choice.selected = index >= 0 && faxChoiceBox_->currentText() == faxChoiceBox_->itemText(index)
                          ? index
                          : int(choice.items.indexOf(faxChoiceBox_->currentText()));
    return choice;
}

void MainWindow::startUp()
{
    fromDate_->setDate(interaction_.now().date().addDays(-1));
    toDate_->setDate(interaction_.now().date());
    const bool styled = guarded([this] { styleWindow(this, interaction_); });
    if (!styled) {
        startupRetry_->start(kStartupRetryMs);
        startupDone_ = true;
        return;
    }
    startupChecks(true);
}

void MainWindow::startupChecks(bool firstTry)
{
    // Stopped by an error: the first time it is said; the checks are tried
    // again until they complete.
    const auto stopped = [this, firstTry](std::exception_ptr error) {
        if (firstTry)
            guarded([error] { std::rethrow_exception(error); });
        startupRetry_->start(kStartupRetryMs);
        startupDone_ = true;
    };
    try {
        if (const QString notice = guardMachineSettings(); !notice.isEmpty())
            interaction_.inform(this, notice);
        const QString list = readRegString(ClientSettings::key(), ClientSettings::numbersName());
        if (list.isEmpty()) {
            accountPanel_->openForFirstNumber();
            accountPanel_->showVersion();
            startupDone_ = true;
            return;
        }
        // The numbers' accounts are checked on the worker; the startup goes
        // on when it answers.
        const QList<ClientSettings::Entry> entries = ClientSettings::parse(list);
        worker_->run<QList<StartupCheck::Result>>(
            QStringLiteral("startup"), [entries](DbConnection &db) { return StartupCheck::checkAll(db, entries); },
            [this, entries, stopped](const QList<StartupCheck::Result> &results) {
                try {
                    startWithCheckedEntries(entries, results);
                } catch (...) {
                    stopped(std::current_exception());
                    return;
                }
                startupDone_ = true;
            },
            stopped);
    } catch (...) {
        stopped(std::current_exception());
    }
}

void MainWindow::startWithCheckedEntries(const QList<ClientSettings::Entry> &entries,
                                         const QList<StartupCheck::Result> &results)
{
    setWindowTitle(StartupCheck::designCaption() + QLatin1Char(' '));
    faxChoiceBox_->clear();
    faxChoiceBox_->addItem(FaxChoice::allItem());
    accountPanel_->forgetNumbers();
    // Each number as its check found it: listed, or the panel opened for it.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (accountPanel_->takeCheckedEntry(entries.at(i), results.at(i)))
            faxChoiceBox_->addItem(entries.at(i).number);
        setWindowTitle(trimText(windowTitle() + QLatin1Char(' ') + entries.at(i).number));
    }
    accountPanel_->restoreSortChoice();
    faxChoiceBox_->setCurrentIndex(0);
    searchOrders();
    pollTimer_->start(1000);
    // The orders are what the desk works on: arrows browse them at once.
    if (!accountPanel_->isVisible())
        orderListGrid_->setFocus();
    accountPanel_->showVersion();
}
