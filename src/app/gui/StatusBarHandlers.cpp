// The status bar: connection state, the time of the last successful refresh,
// the orders listed and those waiting, and where the last export went. The
// background poll reports its failures here, never in a message box.
#include "MainWindow.h"

#include "db/FailureMessages.h"
#include "orders/ReceiptState.h"

#include <QLabel>
#include <QStatusBar>

namespace {

QLabel *statusField(QStatusBar *bar, const char *name)
{
    auto *label = new QLabel(bar);
    label->setObjectName(QLatin1String(name));
    label->setContentsMargins(6, 0, 6, 0);
    bar->addPermanentWidget(label);
    return label;
}

} // namespace

void MainWindow::buildStatusBar()
{
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    statusBar_->setSizeGripEnabled(true);
    QFont font(QStringLiteral("맑은 고딕"));
    font.setPixelSize(12);
    statusBar_->setFont(font);
    statusBar_->setStyleSheet(QStringLiteral("QStatusBar { background: rgb(226, 239, 249); border-top: 1px solid rgb(160, 190, 220); }"
                                             "QStatusBar::item { border: none; }"));
    listedCount_ = statusField(statusBar_, "statusListed");
    waitingCount_ = statusField(statusBar_, "statusWaiting");
    lastRefresh_ = statusField(statusBar_, "statusLastRefresh");
    connectionState_ = statusField(statusBar_, "statusConnection");
    connectionState_->setText(QStringLiteral("연결 전"));
}

void MainWindow::showListState()
{
    const Query &list = db_->orderList;
    const int resultColumn = list.fieldIndex(QStringLiteral("result"));
    const QString waiting = ReceiptState::label(QString(QChar(ReceiptState::AwaitingClient)));
    int waitingOrders = 0;
    for (int row = 0; row < list.recordCount(); ++row)
        if (list.value(row, resultColumn) == waiting)
            ++waitingOrders;
    listedCount_->setText(QStringLiteral("주문 %1건").arg(list.recordCount()));
    waitingCount_->setText(QStringLiteral("%1 %2건").arg(waiting).arg(waitingOrders));
}

void MainWindow::showConnected()
{
    connectionState_->setText(QStringLiteral("연결됨"));
    connectionState_->setStyleSheet(QString());
    connectionState_->setToolTip(QString());
    lastRefresh_->setText(QStringLiteral("마지막 조회 ") + interaction_.now().toString(QStringLiteral("HH:mm:ss")));
}

void MainWindow::showConnectionFailure(std::exception_ptr error)
{
    QString state = QStringLiteral("오류");
    QString detail;
    try {
        std::rethrow_exception(error);
    } catch (const DbError &e) {
        if (const QString text = FailureMessages::shortText(e.failure()); !text.isEmpty())
            state = text;
        detail = e.message();
    } catch (const AppError &e) {
        detail = e.message();
    } catch (...) {
    }
    connectionState_->setText(state + QStringLiteral(" (") + interaction_.now().toString(QStringLiteral("HH:mm:ss"))
                              + QLatin1Char(')'));
    connectionState_->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    connectionState_->setToolTip(detail);
}

void MainWindow::showStatusMessage(const QString &text)
{
    statusBar_->showMessage(text);
}
