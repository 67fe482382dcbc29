// The status bar on its own, with no database: what each failure does to
// the connection state and the message (a lock held elsewhere is no lost
// connection), the freshness of the list, and the counts.
#include "app/gui/WindowStatusBar.h"
#include "db/DbError.h"
#include "orders/ListFreshness.h"
#include "orders/OrderListRow.h"
#include "orders/ReceiptState.h"

#include <QLabel>
#include <QtTest>
#include <stdexcept>

namespace {

// Client and server error numbers, as the connector gives them.
constexpr unsigned kCannotConnect = 2003;
constexpr unsigned kLockWaitTimeout = 1205;
constexpr unsigned kSyntaxError = 1064;

// A fixed time, so the failed states end in "(09:05:07)".
const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 5, 7));

// Null if the bar has no label of that object name.
QLabel *field(const WindowStatusBar &bar, const char *name)
{
    return bar.findChild<QLabel *>(QLatin1String(name));
}

} // namespace

// Lets a data column hold the error itself, so each row carries a stored exception instead of
// throwing one.
Q_DECLARE_METATYPE(std::exception_ptr)

class TestWindowStatusBar : public QObject {
    Q_OBJECT
private slots:
    void failures_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<QString>("state");   // the connection state afterwards
        QTest::addColumn<QString>("toolTip"); // its tool tip
        QTest::addColumn<QString>("message"); // the message after showLockedElsewhere
        const QString lockText = QStringLiteral("다른 곳에서 사용 중입니다. 바뀐 것은 없습니다.");
        // A lost server sets the state and its tool tip but keeps the message: showLockedElsewhere
        // changes nothing for this error.
        QTest::newRow("server away") << std::make_exception_ptr(DbError("연결 안 됨", kCannotConnect))
                                     << "서버에 연결할 수 없음 (09:05:07)"
                                     << "연결 안 됨"
                                     << "before";
        // A lock wait timeout leaves the connection shown as connected, with no tool tip, and
        // replaces the message with the error's text.
        QTest::newRow("lock held elsewhere")
            << std::make_exception_ptr(DbError(lockText, kLockWaitTimeout)) << "연결됨" << QString() << lockText;
        QTest::newRow("statement refused")
            << std::make_exception_ptr(DbError("문법 오류", kSyntaxError)) << "오류 (09:05:07)"
            << "문법 오류"
            << "before";
        QTest::newRow("our own error") << std::make_exception_ptr(AppError("설정 파일 오류")) << "오류 (09:05:07)"
                                       << "설정 파일 오류"
                                       << "before";
        // An exception of a type the bar does not know shows the generic error state with no tool
        // tip.
        QTest::newRow("anything else") << std::make_exception_ptr(std::runtime_error("x")) << "오류 (09:05:07)"
                                       << QString() << "before";
    }
    void failures()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(QString, state);
        QFETCH(QString, toolTip);
        QFETCH(QString, message);
        WindowStatusBar bar;
        bar.showConnected();
        bar.showMessage("before");
        // Both calls get every row's error, so each row shows which of the two acts on it.
        bar.showFailure(error, kNow);
        bar.showLockedElsewhere(error);
        QLabel *connection = field(bar, "statusConnection");
        QCOMPARE(connection->text(), state);
        QCOMPARE(connection->toolTip(), toolTip);
        // Red exactly when the state is anything other than connected.
        QCOMPARE(connection->styleSheet().contains("rgb(200, 0, 0)"), state != "연결됨");
        QCOMPARE(bar.currentMessage(), message);
        // Connected again: the state is plain, its detail gone.
        bar.showConnected();
        QCOMPARE(connection->text(), QStringLiteral("연결됨"));
        QCOMPARE(connection->toolTip(), QString());
        QCOMPARE(connection->styleSheet(), QString());
    }

    void freshness()
    {
        WindowStatusBar bar;
        ListFreshness freshness;
        freshness.refreshed(QTime(9, 5));
        bar.showFreshness(freshness);
        QLabel *refresh = field(bar, "statusLastRefresh");
        QCOMPARE(refresh->text(), QStringLiteral("마지막 조회 09:05"));
        QCOMPARE(refresh->toolTip(), QString());
        QVERIFY(refresh->styleSheet().isEmpty());
        // A lost connection keeps the last refresh time and adds a note, a tool tip and the red
        // colour; the next refresh clears all three.
        freshness.failed(DbError::Failure::ConnectionLost);
        bar.showFreshness(freshness);
        QCOMPARE(refresh->text(), QStringLiteral("마지막 조회 09:05 · 지금 연결 안 됨"));
        QVERIFY(!refresh->toolTip().isEmpty());
        QVERIFY(refresh->styleSheet().contains("rgb(200, 0, 0)"));
        freshness.refreshed(QTime(9, 6));
        bar.showFreshness(freshness);
        QCOMPARE(refresh->text(), QStringLiteral("마지막 조회 09:06"));
        QVERIFY(refresh->styleSheet().isEmpty());
    }

    void counts()
    {
        WindowStatusBar bar;
        QList<OrderListRow> rows(3);
        rows[0].state = QString(QChar(ReceiptState::AwaitingClient));
        rows[1].state = QString(QChar(ReceiptState::AwaitingClient));
        // Any state other than AwaitingClient is listed but not counted as waiting.
        rows[2].state = QStringLiteral("4");
        bar.showListed(rows);
        QCOMPARE(field(bar, "statusListed")->text(), QStringLiteral("주문 3건"));
        QCOMPARE(field(bar, "statusWaiting")->text(), QStringLiteral("수신대기 2건"));
        // The selection shows only for more than one row.
        for (int selected : {0, 1, 2, 1}) {
            bar.showSelectedCount(selected);
            QCOMPARE(field(bar, "statusSelected")->isHidden(), selected < 2);
        }
        bar.showSelectedCount(5);
        QCOMPARE(field(bar, "statusSelected")->text(), QStringLiteral("선택 5건"));
    }
};

QTEST_MAIN(TestWindowStatusBar)
#include "tst_windowstatusbar.moc"
