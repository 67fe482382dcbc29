// The connection layer against the private server: the query operations,
// CP949 bytes on the wire, errors, and reconnection.
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <QtTest>

class TestDbConnection : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;

    void fillThree()
    {
        TestDb::Line l;
        l.jpno = "000001"; l.jdname = "어린왕자"; l.jbigo = {};
        TestDb::addLine(*db_, l);
        l.jpno = "000002"; l.jdname = "똠얌꿍 요리책"; l.jbigo = "**급함";
        TestDb::addLine(*db_, l);
        l.jpno = "000003"; l.jdname = "Abc"; l.jisbn = {};
        TestDb::addLine(*db_, l);
    }

    Query &openAll()
    {
        Query &q = db_->orderLines;
        q.close();
        q.clear();
        q.add("select jpno, jdname, JBIGO, jsendtime");
        q.add("  from jufax order by jpno");
        q.open();
        return q;
    }

private slots:
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
    }

    void cursorAndFields()
    {
        fillThree();
        Query &q = openAll();
        QVERIFY(q.isActive());
        QCOMPARE(q.recordCount(), 3);
        QCOMPARE(q.recNo(), 1);
        QCOMPARE(q.field("JPNO"), QStringLiteral("000001"));
        QCOMPARE(q.field("jbigo"), QString());     // empty text
        QCOMPARE(q.field("jsendtime"), QString()); // NULL
        QCOMPARE(q.field("nosuchfield"), QString());
        QVERIFY(!q.eof());
        q.next();
        QCOMPARE(q.field("jdname"), QStringLiteral("똠얌꿍 요리책"));
        QCOMPARE(q.recNo(), 2);
        q.next();
        QVERIFY(!q.eof());
        q.next();
        QVERIFY(q.eof());
        QCOMPARE(q.recNo(), 3);

        QVERIFY(q.locate("JDNAME", "abc")); // ignoring case
        QCOMPARE(q.recNo(), 3);
        QVERIFY(!q.locate("jdname", "없는책"));
        QCOMPARE(q.recNo(), 3);

        q.close();
        q.close();
        QVERIFY(!q.isActive());
        QCOMPARE(q.recordCount(), 0);
        QCOMPARE(q.field("jpno"), QString());
    }

    void emptyResult()
    {
        Query &q = openAll();
        QCOMPARE(q.recordCount(), 0);
        QVERIFY(q.eof());
        QCOMPARE(q.recNo(), 0);
        QCOMPARE(q.field("jpno"), QString());
    }

    void openAndMovesRaiseChanged()
    {
        fillThree();
        QSignalSpy spy(&db_->orderLines, &Query::changed);
        Query &q = openAll();
        QCOMPARE(spy.count(), 1);
        q.next();
        QCOMPARE(spy.count(), 2);
        q.locate("jpno", "000001");
        QCOMPARE(spy.count(), 3);
        q.close();
        QCOMPARE(spy.count(), 3);
    }

    void koreanTextIsStoredAsCp949Bytes()
    {
        TestDb::Line l;
        l.jdname = "똠방각하"; // outside EUC-KR
        TestDb::addLine(*db_, l);
        QCOMPARE(TestDb::adminSql("select hex(jdname) from tavdb.jufax"), QStringLiteral("8C63B9E6B0A2C7CF"));
        Query &q = db_->orderLines;
        q.clear();
        q.add("select jdname, length(jdname) n from jufax where jdname = :name");
        q.setParam("NAME", "똠방각하");
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.field("jdname"), QStringLiteral("똠방각하"));
        QCOMPARE(q.field("n"), QStringLiteral("8"));
    }

    void parametersCarryAnyText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quote") << "O'Reilly \"책\"";
        QTest::newRow("backslash") << "a\\b\\";
        QTest::newRow("percent and underscore") << "50%_off";
        QTest::newRow("statement-like") << "x'; delete from jufax; --";
        QTest::newRow("colon name") << ":JPNO";
        QTest::newRow("empty") << "";
    }
    void parametersCarryAnyText()
    {
        QFETCH(QString, value);
        TestDb::Line l;
        l.jdname = value;
        TestDb::addLine(*db_, l);
        Query &q = db_->orderLines;
        q.clear();
        q.add("select count(*) n, max(jdname) t from jufax where jdname = :v");
        q.setParam("v", value);
        q.open();
        QCOMPARE(q.field("n"), QStringLiteral("1"));
        QCOMPARE(q.field("t"), value);
    }

    void executeReportsChangedRows()
    {
        fillThree();
        Query &q = db_->accounts;
        q.clear();
        q.add("update jufax set jend='4'");
        q.add(" where jend='6' and jpno <> :p");
        q.setParam("p", "000003");
        QCOMPARE(q.execute(), quint64(2));
        QCOMPARE(q.execute(), quint64(0));
    }

    void errorsCarryTheServersMessage()
    {
        Query &q = db_->orderLines;
        q.clear();
        q.add("select nosuchcolumn from jufax");
        try {
            q.open();
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains("nosuchcolumn"), qPrintable(e.message()));
        }
        QVERIFY(!q.isActive());
        // The session is still usable.
        QCOMPARE(openAll().recordCount(), 0);
    }

    void missingParameterAndUnencodableTextAreRefused()
    {
        Query &q = db_->orderLines;
        q.clear();
        q.add("select * from jufax where jpno = :JPNO");
        QVERIFY_THROWS_EXCEPTION(AppError, q.open());
        q.setParam("jpno", "😀");
        QVERIFY_THROWS_EXCEPTION(AppError, q.open());
    }

    void refusedLoginAndAbsentServer()
    {
        DatabaseSettings s = TestDb::settings();
        s.password = "wrong-password-123";
        DbConnection wrong(s);
        try {
            wrong.connect();
            QFAIL("connected");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains("Access denied"), qPrintable(e.message()));
            QVERIFY(!e.message().contains("wrong-password-123"));
        }
        s = TestDb::settings();
        s.port = 1;
        s.connectTimeout = 2;
        DbConnection absent(s);
        QVERIFY_THROWS_EXCEPTION(DbError, absent.orderList.open());
        QVERIFY(!absent.isConnected());
    }

    void readGoesOnAfterTheSessionWasKilled()
    {
        fillThree();
        QCOMPARE(openAll().recordCount(), 3);
        const unsigned long before = db_->threadId();
        TestDb::adminSql(QStringLiteral("kill %1").arg(before));
        QCOMPARE(openAll().recordCount(), 3);
        QVERIFY(db_->threadId() != before);
    }

    void writeAfterAnIdleDisconnectIsAppliedOnce()
    {
        fillThree();
        QCOMPARE(openAll().recordCount(), 3);
        TestDb::adminSql(QStringLiteral("kill %1").arg(db_->threadId()));
        Query &q = db_->accounts;
        q.clear();
        q.add("insert into jumchul (mcode, mname) values ('00001', '서울문고')");
        q.execute();
        QCOMPARE(TestDb::adminSql("select count(*) from tavdb.jumchul"), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestDbConnection)
#include "tst_dbconnection.moc"
