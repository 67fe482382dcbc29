// The lines of one order against the private server: which lines, in which order.
#include "db/DbConnection.h"
#include "orders/OrderLines.h"
#include "support/KoreanOrderTexts.h"
#include "support/TestDatabase.h"
#include "text/Cp949Codec.h"
#include "text/KoreanCollation.h"

#include <QtTest>

namespace {

const QStringList &kKoreanOrder = KoreanOrderTexts::inOrder();

} // namespace

class TestOrderDetail : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;

    void line(const QString &shop, const QString &title, const QString &publisher, const QString &remarks,
              const QString &jpno = "000001", const QString &fax = "021112222")
    {
        TestDb::Line().shop(shop).title(title).publisher(publisher).remarks(remarks).order(jpno).fax(fax).addTo(*db_);
    }
    QList<OrderLineRow> lines_; // those read last
    QStringList column(const OrderKey &key, const char *field = "jdname")
    {
        lines_ = OrderLines::read(*db_, key);
        const qsizetype index = OrderLineRow::fieldNames().indexOf(QLatin1String(field));
        QStringList out;
        for (const OrderLineRow &line : std::as_const(lines_))
            out << line.value(index);
        return out;
    }
    QStringList titles(const OrderKey &key) { return column(key); }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
    }

    void remarksOrderDependsOnTheShop()
    {
        // Remarks that differ only by "**" are equal for an ordinary shop
        // (publisher then title decide) and different for shop 00618. Both
        // groups belong to one order: each keeps its own rule.
        for (const QString shop : {"00618", "00001"}) {
            line(shop, "다", "가출판", "**급함");
            line(shop, "나", "나출판", "급함");
            line(shop, "가", "다출판", "**급함");
            line(shop, "라", "가출판", "");
        }
        QCOMPARE(titles({"000001", "021112222"}), (QStringList{"라", "다", "나", "가", "라", "가", "다", "나"}));
        QCOMPARE(column({"000001", "021112222"}, "jkcode"),
                 (QStringList{"00001", "00001", "00001", "00001", "00618", "00618", "00618", "00618"}));
        // The remarks without "**", as the server gives them for the order of the lines.
        const ResultSet rows = db_->select(OrderLines::statement({"000001", "021112222", std::nullopt}));
        const int title = rows.indexOf("jdname"), plain = rows.indexOf("jbigo2");
        QStringList plainOfTitleGa;
        for (int row = 0; row < rows.rowCount; ++row)
            if (rows.text(row, title) == "가")
                plainOfTitleGa << rows.text(row, plain);
        QCOMPARE(plainOfTitleGa, (QStringList{"급함", "급함"}));
    }

    void everyLineOfThatOrder()
    {
        line("00001", "맞음", "p", "");
        line("00001", "다른 주문", "p", "", "000002");
        line("00001", "다른 번호", "p", "", "000001", "0311234567");
        line("00002", "다른 거래처", "p", "");
        QCOMPARE(titles({"000001", "021112222"}), (QStringList{"맞음", "다른 거래처"}));
    }

    // Two shop groups entered in turns: each group's lines together, the
    // groups by shop code and then recipient code, whatever came in first.
    void groupsTogetherInAStableOrder()
    {
        TestDb::addShop(*db_, "00001", "가람서점");
        TestDb::addShop(*db_, "00002", "나래문고");
        TestDb::Line().shop("00002").title("나1").quantity("12").addTo(*db_);
        TestDb::Line().shop("00001").shopFax("00009").title("가3").quantity("5").addTo(*db_);
        TestDb::Line().shop("00001").title("가1").quantity("5").addTo(*db_);
        TestDb::Line().shop("00002").title("나2").quantity("8").addTo(*db_);
        TestDb::Line().shop("00001").title("가2").quantity("0").addTo(*db_);
        QCOMPARE(titles({"000001", "021112222"}), (QStringList{"가1", "가2", "가3", "나1", "나2"}));
        QCOMPARE(column({"000001", "021112222"}, "mname"),
                 (QStringList{"가람서점", "가람서점", "가람서점", "나래문고", "나래문고"}));
        QCOMPARE(OrderLines::groupCount(lines_), 3);
        int sum = 0;
        for (const QString &q : column({"000001", "021112222"}, "jqnty"))
            sum += q.toInt();
        QCOMPARE(sum, 30);
        // One group: one.
        QCOMPARE(titles({"000001", "0311234567"}), QStringList());
        QCOMPARE(OrderLines::groupCount(lines_), 0);
        line("00001", "하나", "p", "", "000003");
        titles({"000003", "021112222"});
        QCOMPARE(OrderLines::groupCount(lines_), 1);
    }

    void emptyKeyGivesNoLines()
    {
        line("00001", "책", "p", "");
        QCOMPARE(titles({}), QStringList{});
    }

    void shopCodeComparedExactly()
    {
        // "00618 " is not the special shop, whatever the collation says:
        // its remarks lose their "**" marks for the order.
        ResultSet rows;
        for (const char *name : {"jkcode", "jkfcode", "jbigo", "jbigo2", "jcname", "jdname"})
            rows.addColumn(name);
        auto add = [&rows](const QByteArray &code, const QByteArray &remarks, const QByteArray &publisher,
                           const QByteArray &title) {
            const QByteArray plain = QByteArray(remarks).replace("**", "");
            for (const QByteArray &cell : {code, QByteArray("00001"), remarks, plain, publisher, title})
                rows.addCell(cell.constData(), size_t(cell.size()));
            rows.endRow();
        };
        add("00618 ", "**2", "b", "x");
        add("00618 ", "1", "a", "y");
        add("00618", "**2", "b", "x");
        add("00618", "1", "a", "y");
        // The special shop first (its code is shorter): remarks as stored,
        // "**2" before "1"; then the other: "1" before "2".
        QCOMPARE(OrderLines::arrange(rows), (std::vector<int>{2, 3, 1, 0}));
    }

    // Titles, publishers and remarks in Korean order, each key in its turn.
    void koreanOrder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("title") << "jdname";
        QTest::newRow("publisher") << "jcname";
        QTest::newRow("remarks") << "jbigo";
    }
    void koreanOrder()
    {
        QFETCH(QString, key);
        for (const QString &text : KoreanOrderTexts::shuffled()) {
            TestDb::Line l;
            l.jdname = key == "jdname" ? text : "같은 제목";
            l.jcname = key == "jcname" ? text : "같은 출판사";
            l.jbigo = key == "jbigo" ? "**" + text : "";
            TestDb::addLine(*db_, l);
        }
        QStringList shown = column({"000001", "021112222"}, qPrintable(key));
        if (key == "jbigo")
            shown.replaceInStrings("**", "");
        QCOMPARE(shown, kKoreanOrder);
        // The table is worth its place: the server's own order differs.
        const QString byServer = TestDb::adminSql(
            QStringLiteral("select group_concat(hex(%1) order by %1 separator ',') from jufax").arg(key));
        QStringList ours;
        for (const QString &text : kKoreanOrder)
            ours << QString::fromLatin1(Cp949::encode(key == "jbigo" ? "**" + text : text).toHex().toUpper());
        QVERIFY(byServer != ours.join(','));
    }

    // Lines equal by every key keep the order they were entered in.
    void tiesKeepTheOrderOfEntry()
    {
        for (const QString isbn : {"3", "1", "2"})
            TestDb::Line().title("같음").isbn(isbn).addTo(*db_);
        QCOMPARE(column({"000001", "021112222"}, "jisbn"), (QStringList{"3", "1", "2"}));
    }

    void collationAgreesWithItsKeys()
    {
        for (int i = 0; i + 1 < kKoreanOrder.size(); ++i) {
            QVERIFY2(KoreanCollation::compare(kKoreanOrder.at(i), kKoreanOrder.at(i + 1)) < 0,
                     qPrintable(kKoreanOrder.at(i)));
            QVERIFY(KoreanCollation::sortKey(kKoreanOrder.at(i)) < KoreanCollation::sortKey(kKoreanOrder.at(i + 1)));
        }
        QCOMPARE(KoreanCollation::compare("똠", "똠"), 0);
        QVERIFY(KoreanCollation::compare(QString(), "0") < 0);
    }
};

QTEST_GUILESS_MAIN(TestOrderDetail)
#include "tst_orderdetail.moc"
