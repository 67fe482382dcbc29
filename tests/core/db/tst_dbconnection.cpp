// The connection layer against the private server: the query operations,
// CP949 bytes on the wire, errors, and reconnection.
#include "db/Query.h"
#include "DelayProxy.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "text/Cp949Codec.h"
#include "orders/OrderSearch.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <QtTest>

class TestDbConnection : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<Query> lines_; // a query of the test's own on db_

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
        Query &q = *lines_;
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
        lines_.reset();
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        lines_ = std::make_unique<Query>(*db_, "lines");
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
        QSignalSpy spy(lines_.get(), &Query::changed);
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
        QCOMPARE(TestDb::adminSql("select hex(jdname) from jufax"), QStringLiteral("8C63B9E6B0A2C7CF"));
        Query &q = *lines_;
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
        Query &q = *lines_;
        q.clear();
        q.add("select count(*) n, max(jdname) t from jufax where jdname = :v");
        q.setParam("v", value);
        q.open();
        QCOMPARE(q.field("n"), QStringLiteral("1"));
        QCOMPARE(q.field("t"), value);
    }

    // Backslashes next to Hangul bytes and quotes, in every position: each
    // value is stored byte for byte (read back by the server's own HEX) and
    // found again, and never ends its literal early. Characters whose second
    // byte is 0x5C, where the codec has any, are added to the cases.
    void backslashBytesStayExact_data()
    {
        QTest::addColumn<QString>("value");
        QString trailBackslash;
        for (char16_t c = 0x80; c < 0xFFFF && trailBackslash.size() < 8; ++c) {
            bool ok = false;
            const QByteArray bytes = Cp949::encode(QString(QChar(c)), &ok);
            if (ok && bytes.size() == 2 && bytes.at(1) == '\\')
                trailBackslash += QChar(c);
        }
        if (!trailBackslash.isEmpty())
            QTest::newRow("second byte 0x5C") << trailBackslash + "'" + trailBackslash;
        QTest::newRow("Hangul then backslash at the end") << "똠방각하\\";
        QTest::newRow("Hangul, backslash, quote") << "가\\'나\\'";
        QTest::newRow("backslash before Hangul") << "\\가\\\\나";
        QTest::newRow("escape-like pairs") << "벨\\n모\\0라\\%\\_\\Z";
        QTest::newRow("only backslashes") << "\\\\\\";
    }
    void backslashBytesStayExact()
    {
        QFETCH(QString, value);
        TestDb::Line l;
        l.jdname = value;
        l.jbigo = value;
        TestDb::addLine(*db_, l);
        const QByteArray bytes = Cp949::encode(value);
        QCOMPARE(TestDb::adminSql("select hex(jdname), hex(jbigo) from jufax"),
                 QString::fromLatin1(bytes.toHex().toUpper() + '\t' + bytes.toHex().toUpper()));
        Query &q = *lines_;
        q.clear();
        q.add("select count(*) n, max(jdname) t, length(:v) len from jufax where jdname = :v and jbigo = :v");
        q.setParam("v", value);
        q.open();
        QCOMPARE(q.field("n"), QStringLiteral("1"));
        QCOMPARE(q.field("t"), value);
        QCOMPARE(q.field("len"), QString::number(bytes.size()));
    }

    // A session that quotes without backslash escapes gets values quoted its way.
    void valuesFollowTheSessionsQuoting()
    {
        Query q(*db_, "test");
        q.add("set session sql_mode = concat(@@session.sql_mode, ',NO_BACKSLASH_ESCAPES')");
        q.execute();
        const QString value = "가\\'나\\";
        TestDb::Line l;
        l.jdname = value;
        TestDb::addLine(*db_, l);
        QCOMPARE(TestDb::adminSql("select hex(jdname) from jufax"),
                 QString::fromLatin1(Cp949::encode(value).toHex().toUpper()));
    }

    // A server that enforces ONLY_FULL_GROUP_BY still answers the order list.
    void listOnAServerWithTheFullGroupingRule()
    {
        fillThree();
        const QString global = TestDb::adminSql("select @@global.sql_mode");
        TestDb::adminSql("set global sql_mode = concat(@@global.sql_mode, ',ONLY_FULL_GROUP_BY')");
        auto restore = qScopeGuard([&] { TestDb::adminSql("set global sql_mode = '" + global + "'"); });
        DbConnection strict(TestDb::settings());
        OrderSearchRequest request{QDate(2009, 9, 20), QDate(2009, 9, 25), FaxChoice::allOf({"021112222"}), {}};
        QCOMPARE(OrderSearch::run(strict, request).rows.size(), 3);
        QCOMPARE(OrderSearch::run(strict, request).rows.size(), 3); // the session stays relaxed
    }

    // Kept rows serve the same statement again until any other statement runs.
    void keptRowsLastUntilAnotherStatement()
    {
        fillThree();
        Query &q = *lines_;
        auto openKept = [&](const QString &jpno) {
            q.close();
            q.clear();
            q.add("select jdname from jufax where jpno = :p");
            q.setParam("p", jpno);
            q.openKept();
            return q.field("jdname");
        };
        QCOMPARE(openKept("000001"), QStringLiteral("어린왕자"));
        QCOMPARE(openKept("000002"), QStringLiteral("똠얌꿍 요리책"));
        QCOMPARE(db_->keptResults(), 2);
        TestDb::adminSql("update jufax set jdname='바뀜' where jpno='000001'");
        QCOMPARE(openKept("000001"), QStringLiteral("어린왕자"));
        openAll(); // any other statement
        QCOMPARE(db_->keptResults(), 0);
        QCOMPARE(openKept("000001"), QStringLiteral("바뀜"));
        Query w(*db_, "test");
        w.add("update jufax set jdname='또 바뀜' where jpno='000001'");
        w.execute();
        QCOMPARE(db_->keptResults(), 0);
        QCOMPARE(openKept("000001"), QStringLiteral("또 바뀜"));
    }

    // Rows read elsewhere are kept only if nothing ran here since they were asked for.
    void rowsReadElsewhereNeverOutliveAStatement()
    {
        fillThree();
        Query &q = *lines_;
        q.clear();
        q.add("select jdname from jufax where jpno = :p");
        q.setParam("p", "000001");
        const Statement statement = q.statement();
        DbConnection other(TestDb::settings());

        quint64 asked = db_->keptGeneration();
        ResultSet rows = other.select(statement);
        QVERIFY(db_->offerKept(asked, statement, rows));
        QVERIFY(db_->isKept(statement));

        asked = db_->keptGeneration();
        rows = other.select(statement); // read before the change ...
        TestDb::adminSql("update jufax set jdname='바뀜' where jpno='000001'");
        openAll(); // ... offered after a refresh
        QVERIFY(!db_->offerKept(asked, statement, rows));
        q.openKept();
        QCOMPARE(q.field("jdname"), QStringLiteral("바뀜"));
    }

    // Compression, when set, carries the same rows in fewer bytes.
    void compressionCarriesTheSameRows()
    {
        for (int i = 0; i < 300; ++i) {
            TestDb::Line l;
            l.jdname = QStringLiteral("어린왕자 %1").arg(i);
            TestDb::addLine(*db_, l);
        }
        DelayProxy proxy("127.0.0.1", TestDb::settings().port);
        auto read = [&](bool compress, long long &bytes) {
            DatabaseSettings s = TestDb::settings();
            s.port = proxy.port();
            s.compress = compress;
            DbConnection db(s);
            db.connect();
            const long long before = proxy.bytesToClient();
            Query q(db, "test");
            q.add("select * from jufax order by jdname");
            q.open();
            bytes = proxy.bytesToClient() - before;
            QStringList rows;
            for (; !q.eof(); q.next())
                rows << q.field("jdname") + q.field("jisbn");
            return rows;
        };
        long long plainBytes = 0, compressedBytes = 0;
        const QStringList plain = read(false, plainBytes);
        QCOMPARE(plain.size(), 300);
        QCOMPARE(read(true, compressedBytes), plain);
        QVERIFY2(compressedBytes * 2 < plainBytes, qPrintable(QString("%1 vs %2").arg(compressedBytes).arg(plainBytes)));
    }

    void executeReportsChangedRows()
    {
        fillThree();
        Query q(*db_, "test");
        q.add("update jufax set jend='4'");
        q.add(" where jend='6' and jpno <> :p");
        q.setParam("p", "000003");
        QCOMPARE(q.execute(), quint64(2));
        QCOMPARE(q.execute(), quint64(0));
    }

    void errorsCarryTheServersMessage()
    {
        Query &q = *lines_;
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

    // Two reads sent together: each query gets its own rows; a failure in
    // either is reported, the other left closed, and the session goes on.
    void twoReadsTogether_data()
    {
        QTest::addColumn<QString>("firstColumn");
        QTest::addColumn<QString>("secondColumn");
        QTest::addColumn<bool>("fails");
        QTest::newRow("both read") << "jpno" << "jdname" << false;
        QTest::newRow("first fails") << "nosuchcolumn" << "jdname" << true;
        QTest::newRow("second fails") << "jpno" << "nosuchcolumn" << true;
    }
    void twoReadsTogether()
    {
        QFETCH(QString, firstColumn);
        QFETCH(QString, secondColumn);
        QFETCH(bool, fails);
        fillThree();
        Query first(*db_, "first"), second(*db_, "second");
        first.add("select " + firstColumn + " from jufax where jpno = :P");
        first.setParam("P", "000002");
        // A quote and a statement separator inside a value stay a value.
        second.add("select " + secondColumn + " from jufax where jpno <> :Q order by jpno");
        second.setParam("Q", "x'; delete from jufax; select '");
        try {
            Query::openTogether(first, second);
            QVERIFY(!fails);
            QCOMPARE(first.recordCount(), 1);
            QCOMPARE(first.field("jpno"), QStringLiteral("000002"));
            QCOMPARE(second.recordCount(), 3);
            QCOMPARE(second.field("jdname"), QStringLiteral("어린왕자"));
        } catch (const DbError &e) {
            QVERIFY2(fails && e.message().contains("nosuchcolumn"), qPrintable(e.message()));
            QVERIFY(!first.isActive() && !second.isActive());
        }
        QCOMPARE(openAll().recordCount(), 3);
    }

    void missingParameterAndUnencodableTextAreRefused()
    {
        Query &q = *lines_;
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
        Query q(absent, "test");
        q.add("select 1");
        QVERIFY_THROWS_EXCEPTION(DbError, q.open());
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
        Query q(*db_, "test");
        q.add("insert into jumchul (mcode, mname) values ('00001', '서울문고')");
        q.execute();
        QCOMPARE(TestDb::adminSql("select count(*) from jumchul"), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestDbConnection)
#include "tst_dbconnection.moc"
