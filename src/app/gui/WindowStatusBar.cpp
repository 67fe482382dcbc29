/*
 * Builds the status bar's five permanent fields and updates them with the list counts, the list's
 * freshness, the selection count and the connection state. A failure arrives as an exception_ptr
 * and is rethrown only to learn its kind: a database error gives a short state text and its
 * message. A lock wait that timed out leaves the connection field alone and goes to the temporary
 * message instead.
 */
#include "WindowStatusBar.h"

#include "AppError.h"
#include "db/DbError.h"
#include "db/FailureMessages.h"
#include "orders/ListFreshness.h"
#include "orders/ListedOrders.h"
#include "orders/OrderListRow.h"
#include "orders/ReceiptState.h"

#include <QDateTime>
#include <QLabel>

namespace {

const QString kAlarmStyle = QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;");

// Permanent widgets line up from left to right in the order they are added, so the constructor's
// order is the order on screen, right of the temporary message.
QLabel *statusField(QStatusBar *bar, const char *name)
{
    auto *label = new QLabel(bar);
    label->setObjectName(QLatin1String(name));
    label->setContentsMargins(6, 0, 6, 0);
    bar->addPermanentWidget(label);
    return label;
}

} // namespace

WindowStatusBar::WindowStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    setFixedHeight(kHeight);
    setSizeGripEnabled(true);
    QFont font(QStringLiteral("맑은 고딕"));
    font.setPixelSize(12);
    setFont(font);
    setStyleSheet(
        QStringLiteral("QStatusBar { background: rgb(226, 239, 249); border-top: 1px solid rgb(160, 190, 220); }"
                       "QStatusBar::item { border: none; }"));
    selectedCount_ = statusField(this, "statusSelected");
    // Stays hidden until showSelectedCount gets more than one row.
    selectedCount_->hide();
    listedCount_ = statusField(this, "statusListed");
    waitingCount_ = statusField(this, "statusWaiting");
    lastRefresh_ = statusField(this, "statusLastRefresh");
    connectionState_ = statusField(this, "statusConnection");
    connectionState_->setText(QStringLiteral("연결 전"));
}

const QString &WindowStatusBar::commandUnderWayMessage()
{
    static const QString message = QStringLiteral("앞의 명령을 처리하고 있습니다. 잠시 후 다시 해 주세요.");
    return message;
}

void WindowStatusBar::showListed(const QList<OrderListRow> &listed)
{
    // The waiting count is labelled with ReceiptState's own label for AwaitingClient rather than a
    // fixed text.
    const QString waiting = ReceiptState::label(QString(QChar(ReceiptState::AwaitingClient)));
    listedCount_->setText(QStringLiteral("주문 %1건").arg(listed.size()));
    waitingCount_->setText(QStringLiteral("%1 %2건").arg(waiting).arg(ListedOrders::waitingCount(listed)));
}

void WindowStatusBar::showFreshness(const ListFreshness &freshness)
{
    lastRefresh_->setText(freshness.statusText());
    const bool current = freshness.isCurrent();
    // An empty style sheet and tool tip undo the alarm left by an earlier call once the list is
    // current again.
    lastRefresh_->setStyleSheet(current ? QString() : kAlarmStyle);
    lastRefresh_->setToolTip(
        current ? QString()
                : QStringLiteral("목록은 마지막으로 조회한 그대로입니다. 서버에 다시 연결되면 새로 조회합니다."));
}

void WindowStatusBar::showSelectedCount(int selected)
{
    selectedCount_->setText(QStringLiteral("선택 %1건").arg(selected));
    selectedCount_->setVisible(selected > 1);
}

void WindowStatusBar::showConnected()
{
    connectionState_->setText(QStringLiteral("연결됨"));
    connectionState_->setStyleSheet(QString());
    connectionState_->setToolTip(QString());
}

void WindowStatusBar::showFailure(std::exception_ptr error, const QDateTime &now)
{
    QString state = QStringLiteral("오류");
    QString detail;
    try {
        std::rethrow_exception(error);
    } catch (const DbError &e) {
        // Returning here leaves the state text, its style and its tool tip just as an earlier call
        // set them.
        if (e.lockWaitTimedOut())
            return;
        if (const QString text = FailureMessages::shortText(e.failure()); !text.isEmpty())
            state = text;
        detail = e.message();
    } catch (const AppError &e) {
        detail = e.message();
    } catch (...) {
    }
    // A failure with no short text at 14:05:09 shows the generic state followed by (14:05:09); an
    // exception of no known type keeps that state with an empty tool tip.
    connectionState_->setText(state + QStringLiteral(" (") + now.toString(QStringLiteral("HH:mm:ss"))
                              + QLatin1Char(')'));
    connectionState_->setStyleSheet(kAlarmStyle);
    connectionState_->setToolTip(detail);
}

void WindowStatusBar::showLockedElsewhere(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DbError &e) {
        if (e.lockWaitTimedOut())
            showMessage(e.message());
    } catch (...) {
    }
}
