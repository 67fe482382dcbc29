// What the new-order alert announces: new orders across polls, orders that
// stop waiting after a refresh, and the texts that say it.
#include "receipt/AlertState.h"
#include "receipt/NewOrderPoll.h"

#include <QtTest>

namespace {

const QString kA = QStringLiteral("021112222");
const QString kB = QStringLiteral("0311234567");
const QString kC = QStringLiteral("0425556666");

WaitingOrder order(const QString &fax, const QString &jpno)
{
    return {fax, jpno};
}

} // namespace

class TestAlertState : public QObject {
    Q_OBJECT
private slots:
    // Only orders not announced before sound the alert; the count follows the last poll.
    void newOrdersAcrossPolls()
    {
        AlertState s;
        const WaitingOrder a = order(kA, "000001"), b = order(kA, "000002"), c = order(kB, "000001");
        QCOMPARE(s.pollFound({a, b}), (QList<WaitingOrder>{a, b}));
        QCOMPARE(s.pollFound({a, b, c}), QList<WaitingOrder>{c}); // same order number, other fax: new
        QCOMPARE(s.pollFound({b, c}), QList<WaitingOrder>{});
        QCOMPARE(s.count(), 2);
        QVERIFY(!s.isWaiting(a));
        // An order that stopped waiting and waits again is new again.
        QCOMPARE(s.pollFound({a, b, c}), QList<WaitingOrder>{a});
        QCOMPARE(s.pollFound({}), QList<WaitingOrder>{});
        QCOMPARE(s.count(), 0);
    }

    // A refresh drops the orders it shows taken in, and counts the waiting
    // ones it shows before a poll has announced them (the poll still will).
    void refreshedListUpdatesTheWaitingOrders()
    {
        AlertState s;
        const WaitingOrder a = order(kA, "000001"), b = order(kA, "000002"), d = order(kB, "000009");
        s.pollFound({a, b});
        QVERIFY(!s.listed(b, true));
        QVERIFY(s.listed(a, false));
        QCOMPARE(s.waiting(), QList<WaitingOrder>{b});
        QVERIFY(!s.listed(a, false));
        QVERIFY(s.listed(d, true));
        QCOMPARE(s.count(), 2);
        QCOMPARE(s.pollFound({b, d}), QList<WaitingOrder>{d});
        // Taken in, then waiting again (say, sent again): announced again.
        s.listed(b, false);
        QCOMPARE(s.pollFound({b, d}), QList<WaitingOrder>{b});
    }

    void texts_data()
    {
        QTest::addColumn<QList<WaitingOrder>>("waiting");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("question");
        const QString what = NewOrderPoll::alertText();
        QTest::newRow("none") << QList<WaitingOrder>{} << what << "수신대기 주문 없음"
                              << "수신대기 주문 0건이 남아 있습니다. 종료할까요?";
        QTest::newRow("one") << QList<WaitingOrder>{order(kA, "000001")} << "수신대기 주문 1건\r" + kA + "\r" + what
                             << "수신대기 주문 1건\n" + kA + ": 1건"
                             << "수신대기 주문 1건이 남아 있습니다. 종료할까요?";
        QTest::newRow("two numbers") << QList<WaitingOrder>{order(kA, "000001"), order(kB, "000001"),
                                                            order(kA, "000002")}
                                     << "수신대기 주문 3건\r" + kA + ", " + kB + "\r" + what
                                     << "수신대기 주문 3건\n" + kA + ": 2건\n" + kB + ": 1건"
                                     << "수신대기 주문 3건이 남아 있습니다. 종료할까요?";
        QTest::newRow("three numbers") << QList<WaitingOrder>{order(kA, "1"), order(kB, "2"), order(kC, "3")}
                                       << "수신대기 주문 3건\r" + kA + ", " + kB + " 외 1곳\r" + what
                                       << "수신대기 주문 3건\n" + kA + ": 1건\n" + kB + ": 1건\n" + kC + ": 1건"
                                       << "수신대기 주문 3건이 남아 있습니다. 종료할까요?";
    }
    void texts()
    {
        QFETCH(QList<WaitingOrder>, waiting);
        AlertState s;
        s.pollFound(waiting);
        QTEST(s.popupText(), "popup");
        QTEST(s.summary(), "summary");
        QTEST(s.exitQuestion(), "question");
    }

    void notificationNamesTheNewOrders()
    {
        AlertState s;
        const QList<WaitingOrder> all{order(kA, "1"), order(kA, "2"), order(kB, "3"), order(kB, "4"), order(kC, "5")};
        s.pollFound(all.mid(0, 1));
        const QList<WaitingOrder> fresh = s.pollFound(all);
        QCOMPARE(AlertState::notificationTitle(fresh), QStringLiteral("새 주문 4건"));
        QCOMPARE(s.notificationText(fresh),
                 kA + " 주문번호 2\n" + kB + " 주문번호 3\n" + kB + " 주문번호 4\n외 1건\n수신대기 주문 모두 5건");
    }
};

QTEST_GUILESS_MAIN(TestAlertState)
#include "tst_alertstate.moc"
