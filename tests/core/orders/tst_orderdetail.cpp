// The lines of one order against the private server: which lines, in which order.
#include "db/DbConnection.h"
#include "orders/OrderDetail.h"
#include "support/TestDatabase.h"

#include <QtTest>

class TestOrderDetail : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;

    void line(const QString &shop, const QString &title, const QString &publisher, const QString &remarks,
              const QString &jpno = "000001", const QString &fax = "021112222")
    {
        TestDb::Line().shop(shop).title(title).publisher(publisher).remarks(remarks).order(jpno).fax(fax).addTo(*db_);
    }
    QStringList titles(const OrderDetail::OrderKey &key)
    {
        OrderDetail::open(db_->orderLines, key);
        QStringList out;
        for (Query &q = db_->orderLines; !q.eof(); q.next())
            out << q.field("jdname");
        return out;
    }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
    }

    void remarksOrderDependsOnTheShop()
    {
        // Remarks that differ only by "**" are equal for an ordinary shop
        // (publisher then title decide) and different for shop 00618.
        for (const QString shop : {"00001", "00618"}) {
            line(shop, "다", "가출판", "**급함");
            line(shop, "나", "나출판", "급함");
            line(shop, "가", "다출판", "**급함");
            line(shop, "라", "가출판", "");
        }
        QCOMPARE(titles({"000001", "021112222", "00001"}), (QStringList{"라", "다", "나", "가"}));
        db_->orderLines.locate("jdname", "가");
        QCOMPARE(db_->orderLines.field("jbigo2"), QStringLiteral("급함"));
        QCOMPARE(titles({"000001", "021112222", "00618"}), (QStringList{"라", "가", "다", "나"}));
        QCOMPARE(db_->orderLines.lines().last(), QStringLiteral(" order by jbigo,jdname"));
    }

    void onlyTheLinesOfThatOrder()
    {
        line("00001", "맞음", "p", "");
        line("00001", "다른 주문", "p", "", "000002");
        line("00001", "다른 번호", "p", "", "000001", "0311234567");
        line("00002", "다른 거래처", "p", "");
        QCOMPARE(titles({"000001", "021112222", "00001"}), QStringList{"맞음"});
    }

    void emptyKeyGivesNoLines()
    {
        line("00001", "책", "p", "");
        QCOMPARE(titles({}), QStringList{});
        QVERIFY(db_->orderLines.isActive());
    }

    void shopCodeComparedExactly()
    {
        // "00618 " is not the special shop, whatever the collation says.
        OrderDetail::open(db_->orderLines, {"000001", "021112222", "00618 "});
        QCOMPARE(db_->orderLines.lines().last(), QStringLiteral(" order by jbigo2,jcname,jdname"));
    }
};

QTEST_GUILESS_MAIN(TestOrderDetail)
#include "tst_orderdetail.moc"
