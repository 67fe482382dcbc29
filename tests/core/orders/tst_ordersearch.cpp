// The order list search against the private server.
#include "AppError.h"
#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "orders/ListFreshness.h"
#include "orders/ListedOrders.h"
#include "orders/OrderListRow.h"
#include "orders/OrderSearch.h"
#include "orders/ReceiptState.h"
#include "support/TestDatabase.h"
#include "text/Cp949Codec.h"

#include <QtTest>

namespace {

// Fax numbers under which the fixtures file their lines. An order is told apart by its order
// number together with its fax number, so the same order number under both of them makes two
// orders.
const QString kFaxA = QStringLiteral("021112222");
const QString kFaxB = QStringLiteral("0311234567");

} // namespace

// Each slot starts from a freshly reset database that holds three shops. It adds order lines
// through TestDb and checks what OrderSearch::run lists. It also checks the helpers that read the
// listed rows: ReceiptState, ListedOrders and ListFreshness.
class TestOrderSearch : public QObject {
    Q_OBJECT
private:
    // Replaced in every init, so no connection or session state carries over from one test to the
    // next.
    std::unique_ptr<DbConnection> db_;

    // Any outcome other than Listed is flattened to an empty list here. Tests that must tell a
    // refusal from an empty result call OrderSearch::run directly instead, as dateRangeEdges does.
    QList<OrderListRow> search(const QDate &from, const QDate &to, const FaxChoice &fax, const QString &shop = {})
    {
        OrderSearchRequest r{from, to, fax, shop};
        const SearchResult result = OrderSearch::run(*db_, r);
        if (result.outcome != SearchOutcome::Listed)
            return {};
        return result.rows;
    }
    QList<OrderListRow> searchDay(const FaxChoice &fax, const QString &shop = {})
    {
        // A one-day period that covers the day the line helper stores by default, so lines added
        // with default dates always fall inside it.
        return search(QDate(2009, 9, 25), QDate(2009, 9, 25), fax, shop);
    }
    // Joins number and fax as "number@fax". One comparison then checks both parts of each key and
    // also the order of the rows.
    static QStringList orders(const QList<OrderListRow> &rows)
    {
        QStringList out;
        for (const auto &r : rows)
            out << r.orderNumber + '@' + r.faxNumber;
        return out;
    }
    // By default a line has quantity 1, belongs to shop 00001 and is stored at 10:00 on the day
    // searchDay asks for. Tests pass only the values they vary.
    void line(const QString &jpno, const QString &jktel, const QString &date = "2009.09.25",
              const QString &time = "10:00", const QString &qnty = "1", const QString &shop = "00001")
    {
        TestDb::Line().order(jpno).fax(jktel).on(date).at(time).quantity(qnty).shop(shop).addTo(*db_);
    }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        // The reset comes before the shops are added, so every test sees exactly these three shops
        // and no leftover lines.
        TestDb::reset(*db_);
        TestDb::addShop(*db_, "00001", "서울문고", "서울특별시 종로구 1", "02-111-2222", "02-111-3333");
        // Shop names hold a quote, a backslash, a percent sign and an underscore. shopText uses
        // them to check that these characters reach the server as data and as wildcards where
        // intended.
        TestDb::addShop(*db_, "00002", "O'Brien \\ 책방", "부산", "051", "052");
        TestDb::addShop(*db_, "00003", "똠방 50%_서점", "대구", "053", "054");
    }

    void stateLabels_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("label");
        // Labels indexed by state code, 0 through 8. The extra rows below check that an unknown
        // code and an empty state both give an empty label.
        const char16_t *labels[] = {u"대기",     u"1차실패",  u"2차실패", u"3차실패", u"성공",
                                    u"수신확인", u"수신대기", u"실패",    u"실패확인"};
        for (int i = 0; i <= 8; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << QString::number(i) << QString::fromUtf16(labels[i]);
        QTest::newRow("unknown") << "9"
                                 << "";
        QTest::newRow("none") << ""
                              << "";
    }
    void stateLabels()
    {
        QFETCH(QString, state);
        QFETCH(QString, label);
        TestDb::Line l;
        l.jktel = kFaxA;
        l.jend = state;
        TestDb::addLine(*db_, l);
        const auto rows = searchDay(FaxChoice::allOf({kFaxA}));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].stateLabel(), label);
        QCOMPARE(rows[0].state, state);
        // The same label is checked through the listed row and through ReceiptState::label on its
        // own, so the two paths must agree.
        QCOMPARE(ReceiptState::label(state), label);
    }

    // One order whose lines (of two shop groups) are in different states:
    // the list shows the order's state, never whichever line the server picks.
    void orderStateIsTheWholeOrders_data()
    {
        QTest::addColumn<QStringList>(
            "states"); // per line, in the order entered; the second group from the third line on
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("label");
        // Lines one and two form shop 00001's group and line three forms shop 00002's. With states
        // 4, 4, 6 the order shows 6, because one line still waits, whichever line the server would
        // return first.
        QTest::newRow("first group done, second waits") << QStringList{"4", "4", "6"} << "6"
                                                        << "수신대기";
        QTest::newRow("first line waits") << QStringList{"6", "4", "4"} << "6"
                                          << "수신대기";
        QTest::newRow("one line of the first group waits") << QStringList{"4", "6", "4"} << "6"
                                                           << "수신대기";
        QTest::newRow("all done") << QStringList{"4", "4", "4"} << "4"
                                  << "성공";
        // A mix of 5 and 4 is reported as 4. Here a confirmed line counts the same as a done one.
        QTest::newRow("done and confirmed") << QStringList{"5", "4", "5"} << "4"
                                            << "성공";
        // A waiting line outranks failures: states 7, 7, 6 give 6.
        QTest::newRow("a failure beside a waiting line") << QStringList{"7", "7", "6"} << "6"
                                                         << "수신대기";
    }
    void orderStateIsTheWholeOrders()
    {
        QFETCH(QStringList, states);
        QFETCH(QString, state);
        QFETCH(QString, label);
        for (int i = 0; i < states.size(); ++i)
            TestDb::Line().fax(kFaxA).shop(i < 2 ? "00001" : "00002").quantity("10").state(states.at(i)).addTo(*db_);
        // Index 1 selects kFaxA itself rather than the "all" item at index 0.
        const QList<OrderListRow> rows = searchDay(FaxChoice{{"전체", kFaxA}, 1});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().state, state);
        QCOMPARE(rows.first().stateLabel(), label);
        // Three lines of 10 add up to 30 across both shop groups, so the total is not limited to
        // one group.
        QCOMPARE(rows.first().quantity, QStringLiteral("30"));
        // The waiting-only search finds it exactly while a line waits.
        OrderSearchRequest waiting{QDate(2009, 9, 25), QDate(2009, 9, 25), FaxChoice{{"전체", kFaxA}, 1}, {}, {}, true};
        // The trailing true asks for waiting orders only. The order is found exactly when its
        // shown state is 6.
        QCOMPARE(OrderSearch::run(*db_, waiting).rows.size(), state == "6" ? 1 : 0);
    }

    void totalsAreFormattedByTheDatabase_data()
    {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("qnty");
        // Totals come back already formatted with group separators: 1200 + 300 gives "1,500".
        QTest::newRow("1,200 + 300") << QStringList{"1200", "300"} << "1,500";
        QTest::newRow("7") << QStringList{"7"} << "7";
        QTest::newRow("millions") << QStringList{"1000000", "234567"} << "1,234,567";
        // An empty quantity adds nothing, so the one line of 5 gives "5".
        QTest::newRow("null quantity") << QStringList{"", "5"} << "5";
    }
    void totalsAreFormattedByTheDatabase()
    {
        QFETCH(QStringList, quantities);
        for (const QString &n : quantities)
            line("000001", kFaxA, "2009.09.25", "10:00", n);
        const auto rows = searchDay(FaxChoice::allOf({kFaxA}));
        QCOMPARE(rows.size(), 1);
        QTEST(rows[0].quantity, "qnty");
    }

    void onlyLinesWithinTheConditionsAreSummed()
    {
        // This line lies a day before the period. Its 100 is left out of the total even though it
        // shares the order number and fax number.
        line("000001", kFaxA, "2009.09.24", "10:00", "100");
        line("000001", kFaxA, "2009.09.25", "10:00", "3");
        const auto rows = searchDay(FaxChoice::allOf({kFaxA}));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].quantity, QStringLiteral("3"));
    }

    void oneRowPerOrderNumberAndFaxNumber()
    {
        line("000001", kFaxA);
        line("000001", kFaxA);
        line("000001", kFaxB);
        line("000002", kFaxA);
        // Four lines give three rows. The two identical lines fold into one, and the same number
        // under kFaxB stays separate. Sets are compared because no row order is asserted here.
        const auto rows = searchDay(FaxChoice::allOf({kFaxA, kFaxB}));
        QCOMPARE(rows.size(), 3);
        const QStringList listed = orders(rows);
        QCOMPARE(QSet<QString>(listed.begin(), listed.end()),
                 (QSet<QString>{"000001@" + kFaxA, "000001@" + kFaxB, "000002@" + kFaxA}));
    }

    void newestFirst()
    {
        line("000001", kFaxA, "2009.09.20", "17:00");
        line("000002", kFaxA, "2009.09.25", "09:00");
        line("000003", kFaxA, "2009.09.25", "11:30");
        line("000004", kFaxA, "2009.09.23", "08:00");
        // Newest first by date, then by time. On the same day 000003 at 11:30 comes before 000002
        // at 09:00, and the older days follow.
        const auto rows = search(QDate(2009, 9, 20), QDate(2009, 9, 25), FaxChoice::allOf({kFaxA}));
        QCOMPARE(orders(rows),
                 (QStringList{"000003@" + kFaxA, "000002@" + kFaxA, "000004@" + kFaxA, "000001@" + kFaxA}));
    }

    void dateRangeEdges()
    {
        line("000001", kFaxA, "2009.09.01");
        line("000002", kFaxA, "2009.09.11");
        line("000003", kFaxA, "2009.09.12");
        line("000004", kFaxA, "2009.08.31");
        // An eleven-day span counted inclusively is accepted, and both ends are included: the
        // lines on its first and last day are listed, while those just outside are not.
        QCOMPARE(search(QDate(2009, 9, 1), QDate(2009, 9, 11), FaxChoice::allOf({kFaxA})).size(), 2);
        // Refused before any statement: no rows.
        OrderSearchRequest tooLong{QDate(2009, 9, 1), QDate(2009, 9, 12), FaxChoice::allOf({kFaxA}), {}};
        const SearchResult refused = OrderSearch::run(*db_, tooLong);
        // A twelve-day span is refused with PeriodTooLong and comes back with empty rows.
        QCOMPARE(refused.outcome, SearchOutcome::PeriodTooLong);
        QVERIFY(refused.rows.isEmpty());
        // Start after the end runs and lists nothing.
        OrderSearchRequest backwards{QDate(2009, 9, 11), QDate(2009, 9, 1), FaxChoice::allOf({kFaxA}), {}};
        const SearchResult none = OrderSearch::run(*db_, backwards);
        // A reversed span is not refused. It runs and comes back Listed with no rows.
        QCOMPARE(none.outcome, SearchOutcome::Listed);
        QVERIFY(none.rows.isEmpty());
    }

    void faxNumberChoice_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("listed");
        // No line stores this number exactly; one line stores it with a trailing letter. "number
        // of another" therefore shows that fax numbers are matched whole, not by prefix.
        const QString c = QStringLiteral("0429998888");
        // Index 0 is the "all" item and covers every number that follows it in items. A higher
        // index picks that one number.
        QTest::newRow("one registered, all selected")
            << QStringList{"전체", kFaxA} << 0 << QStringList{"000001@" + kFaxA};
        QTest::newRow("two, all") << QStringList{"전체", kFaxA, kFaxB} << 0
                                  << QStringList{"000001@" + kFaxA, "000002@" + kFaxB};
        QTest::newRow("two, second") << QStringList{"전체", kFaxA, kFaxB} << 2 << QStringList{"000002@" + kFaxB};
        // Index -1 stands for text typed into the box instead of a chosen item, and it lists
        // nothing.
        QTest::newRow("typed text lists nothing") << QStringList{"전체", kFaxA, kFaxB} << -1 << QStringList{};
        QTest::newRow("number of another") << QStringList{"전체", c} << 0 << QStringList{};
    }
    void faxNumberChoice()
    {
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        line("000001", kFaxA, "2009.09.25", "10:00");
        line("000002", kFaxB, "2009.09.25", "09:00");
        line("000003", "0429998888X", "2009.09.25", "08:00");
        QTEST(orders(searchDay(FaxChoice{items, selected})), "listed");
    }

    void shopWithoutRowIsListedUnlessShopTextGiven()
    {
        // Shop 99999 has no row in the shop table. It is still listed with empty shop fields, but
        // once shop text is given it drops out, because there is no name to match.
        line("000001", kFaxA, "2009.09.25", "10:00", "1", "99999");
        line("000002", kFaxA, "2009.09.25", "09:00", "1", "00001");
        auto rows = searchDay(FaxChoice::allOf({kFaxA}));
        QCOMPARE(rows.size(), 2);
        // The 10:00 line lists before the 09:00 one, following the newest-first rule.
        QCOMPARE(rows[0].shopCode, QStringLiteral("99999"));
        QCOMPARE(rows[0].shopName, QString());
        QCOMPARE(rows[0].shopAddress, QString());
        QCOMPARE(rows[0].shopTel, QString());
        QCOMPARE(rows[0].shopFax, QString());
        QCOMPARE(rows[1].shopName, QStringLiteral("서울문고"));
        QCOMPARE(rows[1].shopTel, QStringLiteral("02-111-2222"));
        rows = searchDay(FaxChoice::allOf({kFaxA}), "문고");
        QCOMPARE(orders(rows), QStringList{"000002@" + kFaxA});
    }

    void shopText_data()
    {
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QStringList>("listed");
        // Text made only of blanks adds no condition at all. Text with blanks around it is trimmed
        // before matching.
        QTest::newRow("blanks only: no condition") << "   " << QStringList{"000001", "000002", "000003"};
        QTest::newRow("word with blanks around") << "  문고 " << QStringList{"000001"};
        QTest::newRow("quote") << "O'Brien" << QStringList{"000002"};
        QTest::newRow("backslash") << "\\ 책" << QStringList{"000002"};
        // A typed % or _ acts as a wildcard, so "똠방%서점" finds shop 00003 whose name has other
        // characters between those parts.
        QTest::newRow("percent is a wildcard") << "똠방%서점" << QStringList{"000003"};
        QTest::newRow("underscore is a wildcard") << "O_Brien" << QStringList{"000002"};
        QTest::newRow("no match") << "없는서점" << QStringList{};
        // Text shaped like a statement finds nothing, so it is matched as text only.
        QTest::newRow("statement-like text") << "x' or '1'='1" << QStringList{};
    }
    void shopText()
    {
        QFETCH(QString, shop);
        line("000001", kFaxA, "2009.09.25", "12:00", "1", "00001");
        line("000002", kFaxA, "2009.09.25", "11:00", "1", "00002");
        line("000003", kFaxA, "2009.09.25", "10:00", "1", "00003");
        QStringList listed;
        for (const auto &r : searchDay(FaxChoice::allOf({kFaxA}), shop))
            listed << r.orderNumber;
        QTEST(listed, "listed");
    }

    // Pairs of syllables whose CP949 bytes the server's latin1 collation
    // equates; the shop text must still tell them apart.
    void shopTextMatchesWhatWasTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<bool>("latin1Equates");
        const std::pair<const char16_t *, const char16_t *> pairs[] = {
            {u"잔", u"전"}, {u"완", u"울"}, {u"김", u"깁"}, {u"팡", u"펴"}, {u"녘", u"녠"},
            {u"옻", u"왁"}, {u"줘", u"쩟"}, {u"콜", u"폽"}, {u"식", u"싣"}, {u"잎", u"츰"},
        };
        // Every pair gives two rows. The other syllable typed against the stored name must not
        // match, while the stored syllable itself must.
        for (const auto &[a, b] : pairs) {
            const QString stored = QString::fromUtf16(a), other = QString::fromUtf16(b);
            QTest::newRow(qPrintable(other + " in " + stored)) << stored + "서점" << other << false << true;
            QTest::newRow(qPrintable(stored + " in " + stored)) << stored + "서점" << stored << true << false;
        }
        // ASCII letters match regardless of case.
        QTest::newRow("ASCII ignores case") << "BookStore 문고"
                                            << "bOOKs" << true << false;
        QTest::newRow("extension syllables") << "똠방 햏서점"
                                             << "햏서" << true << false;
        QTest::newRow("percent is a wildcard") << "대전 계룡문고"
                                               << "대%문" << true << false;
        // _ stands for exactly one character: "계_문" finds "계룡문". "대_계" fails because a blank and a
        // syllable lie between 대 and 계.
        QTest::newRow("underscore is one syllable") << "대전 계룡문고"
                                                    << "계_문" << true << false;
        QTest::newRow("underscore is not two") << "대전 계룡문고"
                                               << "대_계" << false << false;
        QTest::newRow("backslash matches backslash") << "책\\방"
                                                     << "\\" << true << false;
        // 룡 ends in the byte 0xE6, which the latin1 collation equates with a backslash.
        QTest::newRow("backslash matches nothing else") << "대전 계룡문고"
                                                        << "\\" << false << false;
        // The typed text is decoded from raw CP949 bytes, and the two-syllable name must not be
        // found by it.
        QTest::newRow("no match across syllables") << "가각" << Cp949::decode(QByteArray("\xA1\xB0")) << false << false;
    }
    void shopTextMatchesWhatWasTyped()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QFETCH(bool, latin1Equates);
        // Shop 00009 and one line are created per data row, so the search lists either that one
        // order or nothing.
        TestDb::addShop(*db_, "00009", name);
        line("000009", kFaxA, "2009.09.25", "12:00", "1", "00009");
        QCOMPARE(searchDay(FaxChoice::allOf({kFaxA}), typed).size(), matches ? 1 : 0);
        // Compares the typed text with the name's first syllable under latin1_swedish_ci. A result
        // of 1 shows that the server itself equates the pair, so the case exercises a real
        // collision.
        if (latin1Equates) // the fault this guards against is real on this server
            QCOMPARE(TestDb::adminSql("select '" + typed + "' collate latin1_swedish_ci = '" + name.left(1) + "'"),
                     QStringLiteral("1"));
    }

    void rowCarriesEveryField()
    {
        TestDb::Line l;
        l.jktel = kFaxA;
        l.jpno = "123456";
        l.jtime = "09:05";
        l.jkfcode = "00777";
        l.jkfname = "벨모라";
        l.jcname = "문학동네";
        l.jend = "4";
        l.jsenddate = "2009.09.25";
        l.jsendtime = "09:30";
        l.jendmsg = "전용확인";
        l.jkddname = "김철수 과장";
        l.jqnty = "12";
        TestDb::addLine(*db_, l);
        const auto rows = searchDay(FaxChoice::allOf({kFaxA}));
        QCOMPARE(rows.size(), 1);
        // values() gives every field in a fixed order. The shop's name, address, telephone and fax
        // come from shop 00001's row, and the list ends with the total "12" and the label for
        // state 4.
        QCOMPARE(rows[0].values(),
                 (QStringList{"2009.09.25", "09:05",    "2009.09.25",          "09:30",       "00001",       "00777",
                              "벨모라",     "서울문고", "서울특별시 종로구 1", kFaxA,         "문학동네",    "전용확인",
                              "123456",     "4",        "김철수 과장",         "02-111-2222", "02-111-3333", "0",
                              "12",         "성공"}));
    }

    void failedSearchLeavesTheListClosed()
    {
        line("000001", kFaxA);
        QCOMPARE(searchDay(FaxChoice::allOf({kFaxA})).size(), 1);
        // Renaming the table makes the search statement fail. run must throw AppError rather than
        // return an empty list.
        TestDb::adminSql("rename table jumchul to jumchul_away");
        // The guard renames the table back even when the check fails, so later tests still find
        // it.
        auto restore = qScopeGuard([] { TestDb::adminSql("rename table jumchul_away to jumchul"); });
        OrderSearchRequest r{QDate(2009, 9, 25), QDate(2009, 9, 25), FaxChoice::allOf({kFaxA}), {}};
        QVERIFY_THROWS_EXCEPTION(AppError, OrderSearch::run(*db_, r));
    }

    // The window's shop box: digits alone are an order number.
    void orderNumberInTheShopBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        // orderNumberIn returns the trimmed text only when it is all ASCII digits. Otherwise it
        // returns an empty string, and the text is taken as shop text.
        QTest::newRow("digits") << "000123"
                                << "000123";
        QTest::newRow("blanks around") << " 42 "
                                       << "42";
        QTest::newRow("a shop name") << "서울문고"
                                     << "";
        QTest::newRow("digits and a letter") << "12a"
                                             << "";
        // Full-width digits do not count as digits here.
        QTest::newRow("full-width digits") << "１２"
                                           << "";
        QTest::newRow("a wildcard") << "%12"
                                    << "";
        QTest::newRow("empty") << "  "
                               << "";
    }
    void orderNumberInTheShopBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QCOMPARE(OrderSearch::orderNumberIn(typed), number);
    }

    void searchByOrderNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("expected");
        // Leading zeros are ignored, so "120" and "00000120" both find 000120. "12" finds neither
        // 000120 nor 001200, so this is no prefix search.
        QTest::newRow("as stored") << "000120" << QStringList{"000120@" + kFaxA, "000120@" + kFaxB};
        QTest::newRow("zeros left out") << "120" << QStringList{"000120@" + kFaxA, "000120@" + kFaxB};
        QTest::newRow("more zeros") << "00000120" << QStringList{"000120@" + kFaxA, "000120@" + kFaxB};
        QTest::newRow("not a prefix") << "12" << QStringList{};
        QTest::newRow("bound, not spliced") << "0' or '1'='1" << QStringList{};
    }
    void searchByOrderNumber()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, expected);
        line("000120", kFaxA, "2009.09.25", "10:00");
        line("000120", kFaxB, "2009.09.25", "09:00");
        line("001200", kFaxA, "2009.09.25", "08:00");
        // Same number and fax as a listed order, but outside the period, so it is never listed.
        line("000120", kFaxA, "2009.09.20", "08:00"); // outside the period
        OrderSearchRequest r{QDate(2009, 9, 25), QDate(2009, 9, 25), FaxChoice::allOf({kFaxA, kFaxB}), {}};
        r.orderNumber = number;
        QCOMPARE(orders(OrderSearch::run(*db_, r).rows), expected);
        StatementBuilder statement;
        OrderSearch::buildStatement(statement, r);
        // The statement carries the fixed order-number condition. Together with the "bound, not
        // spliced" row, this shows the number is passed as a value rather than pasted into the
        // text.
        QVERIFY(statement.text().contains(OrderSearch::orderNumberCondition()));
    }

    // Waiting orders are told by their state code, and an order is found by
    // its number and fax number exactly; a failed search throws and gives no rows.
    void listedOrdersByCodeAndKey()
    {
        TestDb::Line().order("000001").fax(kFaxA).on("2009.09.25").at("10:00").state("4").addTo(*db_);
        TestDb::Line().order("000002").fax(kFaxA).on("2009.09.25").at("11:00").state("6").addTo(*db_);
        TestDb::Line().order("000002").fax(kFaxB).on("2009.09.25").at("09:00").state("4").addTo(*db_);
        const QList<OrderListRow> rows = searchDay(FaxChoice::allOf({kFaxA, kFaxB}));
        // Newest first by time: 11:00, 10:00, then 09:00.
        QCOMPARE(orders(rows), (QStringList{"000002@" + kFaxA, "000001@" + kFaxA, "000002@" + kFaxB}));
        // Only the state-6 order counts as waiting, and its index in the list is 0.
        QCOMPARE(ListedOrders::waitingCount(rows), 1);
        QCOMPARE(ListedOrders::waitingRows(rows), QList<int>{0});
        QVERIFY(rows[0].isWaiting() && !rows[1].isWaiting());
        // indexOf matches number and fax together. 000002 under kFaxB is at index 2, not at the
        // index 0 of 000002 under kFaxA.
        QCOMPARE(ListedOrders::indexOf(rows, {"000002", kFaxB, std::nullopt}), 2);
        QCOMPARE(ListedOrders::indexOf(rows, {"000003", kFaxA, std::nullopt}), -1);
        // An empty key matches no row.
        QCOMPARE(ListedOrders::indexOf(rows, OrderKey{}), -1);

        TestDb::adminSql("rename table jumchul to jumchul_away");
        auto restore = qScopeGuard([] { TestDb::adminSql("rename table jumchul_away to jumchul"); });
        OrderSearchRequest r{QDate(2009, 9, 25), QDate(2009, 9, 25), FaxChoice::allOf({kFaxA}), {}};
        QVERIFY_THROWS_EXCEPTION(AppError, OrderSearch::run(*db_, r));
    }

    void listFreshnessText_data()
    {
        QTest::addColumn<bool>("refreshed");
        // -1 means no failure is reported. Any other value is cast to DbError::Failure.
        QTest::addColumn<int>("failure"); // -1: none
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("current");
        using F = DbError::Failure;
        QTest::newRow("never read") << false << -1 << "" << true;
        // A read at 03:25:59 shows as 03:25, with the seconds dropped.
        QTest::newRow("read") << true << -1 << "마지막 조회 03:25" << true;
        // Lost, refused and timed-out connections share one suffix. A statement failure gets
        // another. Either one makes the list no longer current.
        QTest::newRow("connection lost") << true << int(F::ConnectionLost) << "마지막 조회 03:25 · 지금 연결 안 됨"
                                         << false;
        QTest::newRow("cannot connect") << true << int(F::CannotConnect) << "마지막 조회 03:25 · 지금 연결 안 됨"
                                        << false;
        QTest::newRow("timed out") << true << int(F::TimedOut) << "마지막 조회 03:25 · 지금 연결 안 됨" << false;
        QTest::newRow("statement refused") << true << int(F::Other) << "마지막 조회 03:25 · 지금 조회 안 됨" << false;
        // With no earlier read, only the failure text is shown.
        QTest::newRow("down before any read") << false << int(F::CannotConnect) << "지금 연결 안 됨" << false;
    }
    void listFreshnessText()
    {
        QFETCH(bool, refreshed);
        QFETCH(int, failure);
        QFETCH(QString, text);
        QFETCH(bool, current);
        ListFreshness f;
        if (refreshed)
            f.refreshed(QTime(3, 25, 59));
        if (failure >= 0)
            f.failed(DbError::Failure(failure));
        QCOMPARE(f.statusText(), text);
        QCOMPARE(f.isCurrent(), current);
        // A later successful read makes it current again, at its own time.
        f.refreshed(QTime(3, 45));
        QCOMPARE(f.statusText(), QStringLiteral("마지막 조회 03:45"));
        QVERIFY(f.isCurrent());
    }
};

// The tests need no GUI, so the headless test main is enough.
QTEST_GUILESS_MAIN(TestOrderSearch)
#include "tst_ordersearch.moc"
