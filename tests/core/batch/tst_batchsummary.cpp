// The one message after a command on several orders.
#include "batch/BatchSummary.h"

#include <QDir>
#include <QtTest>

using OrderBatch::Outcome;
using OrderBatch::Result;

// Registers the list type so it can be used as a QTest data column in confirmation_data.
Q_DECLARE_METATYPE(QList<OrderBatch::Result>)

class TestBatchSummary : public QObject {
    Q_OBJECT
private:
    // Every result shares fax number 021112222 and shop code 00001, so each named line in the
    // messages reads "021112222 <order number>: <detail>".
    static Result result(const QString &jpno, Outcome outcome, const QString &detail = {})
    {
        return {{jpno, QStringLiteral("021112222"), ShopGroup{QStringLiteral("00001"), {}}}, outcome, detail};
    }

private slots:
    // Every order counted once; the failed and the unknown named with why.
    void confirmation_data()
    {
        QTest::addColumn<QList<Result>>("results");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all changed") << QList<Result>{result("000001", Outcome::Changed),
                                                      result("000002", Outcome::Changed)}
                                     << "선택한 주문 2건: 수신확인 2건, 이미 처리됨 0건";
        // Five orders give a first line with all five counted, the changed count and the
        // already-done count. Failed orders are then listed in their input order (000002, 000005),
        // and after them the one unknown order. Each named line carries its detail.
        QTest::newRow("mixed") << QList<Result>{result("000001", Outcome::AlreadyDone),
                                                result("000002", Outcome::Failed, "잠김"),
                                                result("000003", Outcome::Unknown, "연결 끊김"),
                                                result("000004", Outcome::Changed),
                                                result("000005", Outcome::Failed, "없음")}
                               << "선택한 주문 5건: 수신확인 1건, 이미 처리됨 1건\n"
                                  "실패 2건:\n  021112222 000002: 잠김\n  021112222 000005: 없음\n"
                                  "결과 확인 안 됨 1건:\n  021112222 000003: 연결 끊김";
    }
    void confirmation()
    {
        QFETCH(QList<Result>, results);
        QFETCH(QString, expected);
        QCOMPARE(BatchSummary::confirmation(results), expected);
    }

    void workbooksAndUnprinted()
    {
        // For a Done result the detail holds the saved workbook's path, and one Done result counts
        // as one saved file. Failed results are listed as orders not saved.
        const QList<Result> results{result("000001", Outcome::Done, "/x/a.xls"),
                                    result("000002", Outcome::Failed, "없음")};
        // The folder as the system writes it ("\\x" on Windows).
        QCOMPARE(BatchSummary::workbooks(results, "/x"),
                 QStringLiteral("엑셀 파일 1개를 저장했습니다: ") + QDir::toNativeSeparators("/x")
                     + QStringLiteral("\n저장하지 못한 주문 1건:\n  021112222 000002: 없음"));
        QCOMPARE(BatchSummary::unprinted(results), QStringLiteral("인쇄하지 못한 주문 1건:\n  021112222 000002: 없음"));
        // With no failed result the unprinted message is an empty string, so there is nothing to
        // show.
        QCOMPARE(BatchSummary::unprinted({results.first()}), QString());
        // withOutcome keeps only the order keys of results with the given outcome, in input order.
        const QList<OrderKey> done = BatchSummary::withOutcome(results, Outcome::Done);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().orderNumber, QStringLiteral("000001"));
    }
};

QTEST_APPLESS_MAIN(TestBatchSummary)
#include "tst_batchsummary.moc"
