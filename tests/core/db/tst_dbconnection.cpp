// The connection layer against the private server: reads and writes,
// CP949 bytes on the wire, errors, and reconnection.
#include "DelayProxy.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/StatementBuilder.h"
#include "orders/OrderSearch.h"
#include "support/TestDatabase.h"
#include "text/Cp949Codec.h"

#include <QtTest>

// Each test slot starts with a fresh connection made by init, so no slot sees another's session
// state; the helpers below all read and write through that shared connection.
class TestDbConnection : public QObject {
    Q_OBJECT
private:
    // Replaced by init before every test slot and every data row, so settings changed inside one
    // test, such as sql_mode, do not reach the next.
    std::unique_ptr<DbConnection> db_;

    // The same Line is reused, so fields carry over: the second line keeps the first's other
    // fields, and the third keeps the second's jbigo "**급함" while its jisbn is cleared.
    void fillThree()
    {
        TestDb::Line l;
        l.jpno = "000001";
        l.jdname = "어린왕자";
        l.jbigo = {};
        TestDb::addLine(*db_, l);
        l.jpno = "000002";
        l.jdname = "똠얌꿍 요리책";
        l.jbigo = "**급함";
        TestDb::addLine(*db_, l);
        l.jpno = "000003";
        l.jdname = "Abc";
        l.jisbn = {};
        TestDb::addLine(*db_, l);
    }

    // A statement of the test's own, with its named parameters.
    static Statement statement(const QString &sql, const QList<std::pair<QString, QString>> &params = {})
    {
        // Parameters are set after the text is added; the tests expect a name to find its
        // placeholder regardless of case, such as NAME for :name.
        StatementBuilder q;
        q.add(sql);
        for (const auto &[name, value] : params)
            q.setParam(name, value);
        return q.statement();
    }

    ResultSet readAll()
    {
        // The column order is fixed so that tests can check positions 0 to 3, and JBIGO is written
        // in capitals to check that names come back as the select spells them.
        return db_->select(statement("select jpno, jdname, JBIGO, jsendtime from jufax order by jpno"));
    }

    // The first row's value of the field (found ignoring case).
    static QString first(const ResultSet &rows, const QString &field) { return rows.text(0, rows.indexOf(field)); }

private slots:
    // TestDb::reset runs on the new connection, and the tests that follow expect jufax to start
    // with no rows.
    void init()
    {
        db_ = std::make_unique<DbConnection>(TestDb::settings());
        TestDb::reset(*db_);
    }

    void rowsAndFields()
    {
        fillThree();
        const ResultSet rows = readAll();
        QCOMPARE(rows.rowCount, 3);
        // The names are those of the select, with their case kept, not the table's own spelling.
        QCOMPARE(rows.columnNames, (QStringList{"jpno", "jdname", "JBIGO", "jsendtime"}));
        QCOMPARE(rows.indexOf("JPNO"), 0); // ignoring case
        QCOMPARE(rows.indexOf("jbigo"), 2);
        QCOMPARE(first(rows, "JPNO"), QStringLiteral("000001"));
        // The first line was added with an empty jbigo, and jsendtime is never set, so both read
        // as an empty string.
        QCOMPARE(first(rows, "jbigo"), QString());
        QCOMPARE(first(rows, "jsendtime"), QString());
        QCOMPARE(rows.indexOf("nosuchfield"), -1);
        QCOMPARE(first(rows, "nosuchfield"), QString());
        QCOMPARE(rows.text(1, rows.indexOf("jdname")), QStringLiteral("똠얌꿍 요리책"));
        QCOMPARE(rows.text(1, rows.indexOf("jbigo")), QStringLiteral("**급함"));
        QCOMPARE(rows.text(2, rows.indexOf("jdname")), QStringLiteral("Abc"));
        // Outside the rows or the columns: empty.
        QCOMPARE(rows.text(3, 0), QString());
        // Row -1 and column 4 (equal to the column count) are both out of range and must read as
        // empty, not fail.
        QCOMPARE(rows.text(-1, 0), QString());
        QCOMPARE(rows.text(0, 4), QString());
        // Empty text and NULL read alike, and stay apart where it matters.
        const ResultSet nulls = db_->select(statement("select null n, '' e"));
        // NULL and '' both read as an empty QString through text(); only isNull tells them apart.
        QCOMPARE(nulls.text(0, 0), QString());
        QVERIFY(nulls.isNull(0, 0));
        QCOMPARE(nulls.text(0, 1), QString());
        QVERIFY(!nulls.isNull(0, 1));
    }

    void emptyResult()
    {
        const ResultSet rows = readAll();
        QCOMPARE(rows.rowCount, 0);
        // The column count comes from the result's fields, not from a row, so it is 4 even with
        // zero rows.
        QCOMPARE(rows.columnCount, 4); // the fields are known without rows
        QCOMPARE(rows.indexOf("jpno"), 0);
        QCOMPARE(first(rows, "jpno"), QString());
    }

    void koreanTextIsStoredAsCp949Bytes()
    {
        TestDb::Line l;
        l.jdname = "똠방각하"; // outside EUC-KR
        TestDb::addLine(*db_, l);
        // Four characters at two bytes each give the eight bytes the server holds.
        QCOMPARE(TestDb::adminSql("select hex(jdname) from jufax"), QStringLiteral("8C63B9E6B0A2C7CF"));
        const ResultSet rows = db_->select(
            statement("select jdname, length(jdname) n from jufax where jdname = :name", {{"NAME", "똠방각하"}}));
        QCOMPARE(rows.rowCount, 1);
        QCOMPARE(first(rows, "jdname"), QStringLiteral("똠방각하"));
        // The server's length() counts bytes, so four characters read as 8.
        QCOMPARE(first(rows, "n"), QStringLiteral("8"));
    }

    void parametersCarryAnyText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quote") << "O'Reilly \"책\"";
        QTest::newRow("backslash") << "a\\b\\";
        QTest::newRow("percent and underscore") << "50%_off";
        // If this value leaked into the statement text, the delete would empty the table and the
        // count below would not be 1.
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
        const ResultSet rows =
            db_->select(statement("select count(*) n, max(jdname) t from jufax where jdname = :v", {{"v", value}}));
        QCOMPARE(first(rows, "n"), QStringLiteral("1"));
        // With one matching row, max() simply returns that row's value, so it checks the text
        // comes back unchanged.
        QCOMPARE(first(rows, "t"), value);
    }

    // Backslashes next to Hangul bytes and quotes, in every position: each
    // value is stored byte for byte (read back by the server's own HEX) and
    // found again, and never ends its literal early. Characters whose second
    // byte is 0x5C, where the codec has any, are added to the cases.
    void backslashBytesStayExact_data()
    {
        QTest::addColumn<QString>("value");
        QString trailBackslash;
        // The scan stops after eight characters or at 0xFFFF, whichever comes first.
        for (char16_t c = 0x80; c < 0xFFFF && trailBackslash.size() < 8; ++c) {
            bool ok = false;
            const QByteArray bytes = Cp949::encode(QString(QChar(c)), &ok);
            // Only two-byte encodings whose second byte is the backslash byte qualify; characters
            // the codec cannot encode report ok as false and are skipped.
            if (ok && bytes.size() == 2 && bytes.at(1) == '\\')
                trailBackslash += QChar(c);
        }
        // The row is added only when the codec has at least one such character.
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
        // The expected bytes come from the same codec that the connection uses for parameters.
        const QByteArray bytes = Cp949::encode(value);
        QCOMPARE(TestDb::adminSql("select hex(jdname), hex(jbigo) from jufax"),
                 QString::fromLatin1(bytes.toHex().toUpper() + '\t' + bytes.toHex().toUpper()));
        const ResultSet rows = db_->select(
            statement("select count(*) n, max(jdname) t, length(:v) len from jufax where jdname = :v and jbigo = :v",
                      {{"v", value}}));
        QCOMPARE(first(rows, "n"), QStringLiteral("1"));
        QCOMPARE(first(rows, "t"), value);
        // A byte count differing from the codec's output would mean an escape was added or lost on
        // the wire.
        QCOMPARE(first(rows, "len"), QString::number(bytes.size()));
    }

    // A session that quotes without backslash escapes gets values quoted its way.
    void valuesFollowTheSessionsQuoting()
    {
        // In this mode a backslash is an ordinary character, so a value holding backslash-quote
        // pairs must be quoted without backslash escapes to be stored exactly.
        TestDb::execute(*db_, "set session sql_mode = concat(@@session.sql_mode, ',NO_BACKSLASH_ESCAPES')");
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
        // The global mode is saved first so the scope guard can put it back, even if a check below
        // returns early.
        const QString global = TestDb::adminSql("select @@global.sql_mode");
        TestDb::adminSql("set global sql_mode = concat(@@global.sql_mode, ',ONLY_FULL_GROUP_BY')");
        auto restore = qScopeGuard([&] { TestDb::adminSql("set global sql_mode = '" + global + "'"); });
        // This connection is opened after the global change, so its session starts with
        // ONLY_FULL_GROUP_BY.
        DbConnection strict(TestDb::settings());
        OrderSearchRequest request{QDate(2009, 9, 20), QDate(2009, 9, 25), FaxChoice::allOf({"021112222"}), {}};
        // All three lines from fillThree are expected in the list.
        QCOMPARE(OrderSearch::run(strict, request).rows.size(), 3);
        QCOMPARE(OrderSearch::run(strict, request).rows.size(), 3); // the session stays relaxed
    }

    // Compression, when set, carries the same rows in fewer bytes.
    void compressionCarriesTheSameRows()
    {
        for (int i = 0; i < 300; ++i) {
            TestDb::Line l;
            l.jdname = QStringLiteral("어린왕자 %1").arg(i);
            TestDb::addLine(*db_, l);
        }
        // The proxy forwards to the real server and counts the bytes it sends back to the client.
        DelayProxy proxy("127.0.0.1", TestDb::settings().port);
        // Each call opens its own connection through the proxy; the count is taken only around the
        // select, so the login is not included.
        auto read = [&](bool compress, long long &bytes) {
            DatabaseSettings s = TestDb::settings();
            s.port = proxy.port();
            s.compress = compress;
            DbConnection db(s);
            db.connect();
            const long long before = proxy.bytesToClient();
            const ResultSet result = db.select(statement("select * from jufax order by jdname"));
            bytes = proxy.bytesToClient() - before;
            QStringList rows;
            for (int row = 0; row < result.rowCount; ++row)
                rows << result.text(row, result.indexOf("jdname")) + result.text(row, result.indexOf("jisbn"));
            return rows;
        };
        long long plainBytes = 0, compressedBytes = 0;
        const QStringList plain = read(false, plainBytes);
        QCOMPARE(plain.size(), 300);
        QCOMPARE(read(true, compressedBytes), plain);
        // The compressed read must take less than half the bytes of the plain one.
        QVERIFY2(compressedBytes * 2 < plainBytes,
                 qPrintable(QString("%1 vs %2").arg(compressedBytes).arg(plainBytes)));
    }

    void executeReportsChangedRows()
    {
        fillThree();
        StatementBuilder q;
        q.add("update jufax set jend='4'");
        q.add(" where jend='6' and jpno <> :p");
        q.setParam("p", "000003");
        // Of the three lines, 000001 and 000002 match while 000003 is excluded, giving 2; the
        // second run finds no line still at '6' and reports 0.
        QCOMPARE(db_->execute(q.statement()), quint64(2));
        QCOMPARE(db_->execute(q.statement()), quint64(0));
    }

    void errorsCarryTheServersMessage()
    {
        try {
            db_->select(statement("select nosuchcolumn from jufax"));
            // Reached only if the select did not throw.
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains("nosuchcolumn"), qPrintable(e.message()));
        }
        // The session is still usable.
        QCOMPARE(readAll().rowCount, 0);
    }

    // Two reads sent together: each gets its own rows; a failure in either
    // is reported, no rows are handed back, and the session goes on.
    void twoReadsTogether_data()
    {
        QTest::addColumn<QString>("firstColumn");
        QTest::addColumn<QString>("secondColumn");
        QTest::addColumn<bool>("fails");
        QTest::newRow("both read") << "jpno"
                                   << "jdname" << false;
        QTest::newRow("first fails") << "nosuchcolumn"
                                     << "jdname" << true;
        QTest::newRow("second fails") << "jpno"
                                      << "nosuchcolumn" << true;
    }
    void twoReadsTogether()
    {
        QFETCH(QString, firstColumn);
        QFETCH(QString, secondColumn);
        QFETCH(bool, fails);
        fillThree();
        const Statement one = statement("select " + firstColumn + " from jufax where jpno = :P", {{"P", "000002"}});
        // A quote and a statement separator inside a value stay a value.
        const Statement two = statement("select " + secondColumn + " from jufax where jpno <> :Q order by jpno",
                                        {{"Q", "x'; delete from jufax; select '"}});
        QList<ResultSet> rows;
        try {
            // rows is assigned only if selectTogether returns, so after a throw it stays empty.
            rows = db_->selectTogether({one, two});
            QVERIFY(!fails);
            QCOMPARE(rows.size(), 2);
            QCOMPARE(rows[0].rowCount, 1);
            QCOMPARE(first(rows[0], "jpno"), QStringLiteral("000002"));
            QCOMPARE(rows[1].rowCount, 3);
            QCOMPARE(first(rows[1], "jdname"), QStringLiteral("어린왕자"));
        } catch (const DbError &e) {
            // An error is accepted only on the rows marked to fail, and it must name the bad
            // column.
            QVERIFY2(fails && e.message().contains("nosuchcolumn"), qPrintable(e.message()));
            QVERIFY(rows.isEmpty());
        }
        // All three lines survive, showing the delete-like value in two was never run.
        QCOMPARE(readAll().rowCount, 3);
    }

    void missingParameterAndUnencodableTextAreRefused()
    {
        StatementBuilder q;
        q.add("select * from jufax where jpno = :JPNO");
        // No value is set for :JPNO, and the refusal comes as an AppError rather than a server
        // error.
        QVERIFY_THROWS_EXCEPTION(AppError, db_->select(q.statement()));
        // Set with a lowercase name, the value still reaches :JPNO, but the emoji has no CP949
        // form, so it is refused again.
        q.setParam("jpno", "😀");
        QVERIFY_THROWS_EXCEPTION(AppError, db_->select(q.statement()));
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
            // The error must not echo the password that was used.
            QVERIFY(!e.message().contains("wrong-password-123"));
        }
        s = TestDb::settings();
        s.port = 1;
        s.connectTimeout = 2;
        DbConnection absent(s);
        // select connects by itself when not yet connected; with nothing listening on port 1, it
        // fails within the two-second timeout.
        QVERIFY_THROWS_EXCEPTION(DbError, absent.select(statement("select 1")));
        QVERIFY(!absent.isConnected());
    }

    void readGoesOnAfterTheSessionWasKilled()
    {
        fillThree();
        QCOMPARE(readAll().rowCount, 3);
        // threadId is the server's id for this session, which the kill statement targets.
        const unsigned long before = db_->threadId();
        TestDb::adminSql(QStringLiteral("kill %1").arg(before));
        QCOMPARE(readAll().rowCount, 3);
        // The read succeeded on a new session, so the connection reconnected after the kill.
        QVERIFY(db_->threadId() != before);
    }

    void writeAfterAnIdleDisconnectIsAppliedOnce()
    {
        fillThree();
        QCOMPARE(readAll().rowCount, 3);
        TestDb::adminSql(QStringLiteral("kill %1").arg(db_->threadId()));
        TestDb::execute(*db_, "insert into jumchul (mcode, mname) values ('00001', '서울문고')");
        // A count of exactly 1 shows the insert was neither lost to the dead session nor sent
        // twice after reconnecting.
        QCOMPARE(TestDb::adminSql("select count(*) from jumchul"), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestDbConnection)
#include "tst_dbconnection.moc"
