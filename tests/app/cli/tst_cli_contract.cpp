// One contract for every command of faxorders-cli: settings read or refused,
// option values cleaned alike, nothing unexpected accepted, output that
// cannot be written reported, and the database left as it was by every
// refusal.
#include "db/DbConnection.h"
#include "receipt/ReceiptConfirmation.h"
#include "support/TempSettings.h"
#include "support/TestDatabase.h"
#include "support/TrickleProxy.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Result of one run. exitCode is -1 on a timeout and -2 when the process did not exit normally,
// and out keeps standard output as raw bytes so that escaping can be checked byte by byte.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QString error;
};

// Runs the program through bash, so arguments may hold any bytes and
// standard output may go anywhere (`redirect`, e.g. ">/dev/full").
Run cli(const QList<QByteArray> &args, const QMap<QByteArray, QByteArray> &env = {}, const QByteArray &redirect = {})
{
    // Each argument as bash's $'\xHH...' so that any bytes reach the program.
    QByteArray script = "exec \"$0\"";
    // Each byte becomes \xHH inside $'...': for example, byte 0x1b gives \x1b and 0x7 is padded to
    // \x07, so invalid UTF-8 and control bytes reach the program as given.
    for (const QByteArray &a : args) {
        script += " $'";
        for (char c : a)
            script += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
        script += '\'';
    }
    // The redirect is added unquoted, so bash applies it to the program's standard output, for
    // example >/dev/full.
    script += ' ' + redirect;
    // With bash -c, the argument after the script becomes $0, so exec "$0" replaces bash with the
    // program and the exit status is the program's own.
    const QStringList argv{"-c", QString::fromLatin1(script), QStringLiteral(FAXORDERS_CLI_PATH)};
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (auto it = env.begin(); it != env.end(); ++it) {
        // A null value removes the variable and an empty one sets it to the empty string. The
        // empty-config row and the display rows depend on this difference.
        if (it.value().isNull())
            e.remove(QString::fromLatin1(it.key()));
        else
            e.insert(QString::fromLatin1(it.key()), QString::fromUtf8(it.value()));
    }
    QProcess p;
    p.setProcessEnvironment(e);
    p.start(QStringLiteral("bash"), argv);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    // -2 when the program was ended by a signal rather than by exiting.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = p.readAllStandardOutput();
    r.error = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

QByteArray u8(const char16_t *text)
{
    // Arguments are passed as bytes, so Unicode literals are turned into UTF-8 first.
    return QString::fromUtf16(text).toUtf8();
}

QString databaseState()
{
    // A checksum of the three tables, taken before and after a run, shows whether the run wrote
    // anything; extended makes the server read every row.
    return TestDb::adminSql("checksum table jufax, jumchul, cpan2 extended");
}

using Args = QList<QByteArray>;
using Env = QMap<QByteArray, QByteArray>;

// The arguments with one replaced.
Args with(Args args, qsizetype index, const QByteArray &value)
{
    // args is a copy, so kSearch and kConfirm stay unchanged.
    args[index] = value;
    return args;
}

// A date range around init's lines of 2009.09.25.
const Args kSearch{"search", "--from", "2009-09-20", "--to", "2009-09-25", "--fax", "021112222"};
// Index 4 is the shop code's value and index 6 the order's, the positions the with() calls
// replace.
const Args kConfirm{"confirm", "--fax", "021112222", "--shop-code", "00001", "--order", "000001"};

} // namespace

// Lets QTest data columns hold argument lists and environments.
Q_DECLARE_METATYPE(Args)
Q_DECLARE_METATYPE(Env)

class TestCliContract : public QObject {
    Q_OBJECT
private:
    // A single folder for the test object, holding the files that file() writes.
    QTemporaryDir dir_;
    // This machine has 021112222 registered with its account's password.
    std::unique_ptr<TempSettings> registered_;

    QByteArray file(const char *name, const QByteArray &content)
    {
        // When open fails nothing is written, but the path is still returned.
        const QString path = dir_.path() + "/" + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(content);
        return path.toUtf8();
    }

private slots:
    void init()
    {
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        TestDb::addAccount(db, 1, "021112222", "1234");
        TestDb::addAccount(db, 2, "0311234567", "5678");
        // The third account has an empty password, which the password rule never accepts.
        TestDb::addAccount(db, 3, "0319998888", "");
        registered_.reset();
        registered_ = std::make_unique<TempSettings>();
        // Only 021112222 is registered, with its right password.
        registered_->writeRaw("[General]\nfax_client_no=\"021112222(1234)\"\n");
        TestDb::addShop(db, "00001", "대전 계룡문고");
        TestDb::addShop(db, "00002", "전주 홍지서림");
        TestDb::addShop(db, "00003", "서울문고");
        TestDb::addShop(db, "00004", "똠방 햏서점");
        // Four lines dated 2009.09.25, each with shop 0000i and order 00000i for i from 1 to 4. A
        // search for 021112222 finds all four.
        TestDb::Line l;
        l.jdate = "2009.09.25";
        for (int i = 1; i <= 4; ++i) {
            l.jkcode = QStringLiteral("0000%1").arg(i);
            l.jpno = QStringLiteral("00000%1").arg(i);
            TestDb::addLine(db, l);
        }
    }

    // Every refusal: its exit status, what its message names, and the
    // database exactly as before.
    void refused_data()
    {
        QTest::addColumn<Args>("args");
        QTest::addColumn<Env>("env");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("named");
        // The temporary folder itself, named as the configuration file.
        const QByteArray folder = dir_.path().toUtf8();
        // Sixteen bytes that are no settings text; the explicit size keeps the embedded zero
        // bytes.
        const QByteArray garbage = file("garbage.ini", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16));
        // A misspelt key, which the message must name along with the file.
        const QByteArray unknown = file("unknown.ini", "[database]\nhots=db.example\n");
        const QByteArray missing = (dir_.path() + "/missing.ini").toUtf8();
        // Each settings row is repeated for search, confirm and poll. Settings faults exit 1,
        // while bad input exits 2.
        for (const Args &command : {kSearch, kConfirm, Args{"poll", "--fax", "021112222"}}) {
            const QByteArray name = command.first();
            QTest::newRow(name + ": config is a folder")
                << command << Env{{"FAXORDERS_CONFIG", folder}} << 1 << QStringList{QString::fromUtf8(folder)};
            QTest::newRow(name + ": config is random bytes")
                << command << Env{{"FAXORDERS_CONFIG", garbage}} << 1 << QStringList{QString::fromUtf8(garbage)};
            QTest::newRow(name + ": unknown key") << command << Env{{"FAXORDERS_CONFIG", unknown}} << 1
                                                  << QStringList{QString::fromUtf8(unknown), "hots"};
            // A file named on purpose never means the demo database.
            QTest::newRow(name + ": named config missing")
                << command << Env{{"FAXORDERS_CONFIG", missing}} << 1 << QStringList{QString::fromUtf8(missing)};
            QTest::newRow(name + ": empty config name")
                << command << Env{{"FAXORDERS_CONFIG", ""}} << 1 << QStringList{"FAXORDERS_CONFIG"};
            // Trailing letters, no digits, above 65535, and zero: each is refused with exit 2,
            // naming the variable and the value.
            for (const char *port : {"33502abc", "abc", "99999", "0"})
                QTest::newRow(name + ": port " + port) << command << Env{{"FAXORDERS_DB_PORT", port}} << 2
                                                       << QStringList{"FAXORDERS_DB_PORT", QString::fromLatin1(port)};
            // One positional argument too many.
            QTest::newRow(name + ": extra argument") << command + Args{"000002"} << Env{} << 2 << QStringList{"000002"};
            // indexOf finds --fax, so with() replaces the number that follows it.
            QTest::newRow(name + ": fax with letters") << with(command, command.indexOf("--fax") + 1, "02111x2222")
                                                       << Env{} << 2 << QStringList{"--fax", "02111x2222"};
        }
        // A second order with only one shop code.
        QTest::newRow("confirm: two orders")
            << kConfirm + Args{"--order", "000002"} << Env{} << 2 << QStringList{"--order"};
        QTest::newRow("export: extra argument")
            << Args{"export", "--fax", "021112222", "--order", "000001", "--out", "/tmp/x.xls", "extra"} << Env{} << 2
            << QStringList{"extra"};
        QTest::newRow("print: fax of blanks")
            << Args{"print", "--fax", "  ", "--order", "000001", "--pdf", "/tmp/x.pdf"} << Env{} << 2
            << QStringList{"--fax"};
        // The same number with two different passwords in one batch is refused, and the message
        // names the number.
        QTest::newRow("export: one number with two passwords")
            << Args{"export", "--fax",           "021112222(1234)", "--order", "000001",
                    "--fax",  "021112222(0000)", "--order",         "000002"}
            << Env{} << 2 << QStringList{"021112222", "서로 다른 비밀번호"};
        // A password with no number before it.
        QTest::newRow("confirm: fax of a password only")
            << Args{"confirm", "--fax", "(1234)", "--shop-code", "00001", "--order", "000001"} << Env{} << 2
            << QStringList{"--fax"};
        // Text that CP949 cannot carry: named with its option and character.
        QTest::newRow("emoji") << kSearch + Args{"--shop", u8(u"문고😀")} << Env{} << 2
                               << QStringList{"--shop", "U+1F600"};
        // Bytes that are not UTF-8 arrive as U+FFFD, and the message names that code point.
        QTest::newRow("invalid UTF-8") << kSearch + Args{"--shop", "\xff\xfe"} << Env{} << 2
                                       << QStringList{"--shop", "U+FFFD"};
        QTest::newRow("e acute") << kSearch + Args{"--shop", u8(u"café")} << Env{} << 2
                                 << QStringList{"--shop", "U+00E9"};
        QTest::newRow("order with emoji")
            << with(kConfirm, 6, u8(u"0001😀")) << Env{} << 2 << QStringList{"--order", "U+1F600"};
        // The literal is split so that the "1" is not read as one more hex digit of \x1b, which
        // would make a single character of another value.
        QTest::newRow("shop code with a control character") << with(kConfirm, 4,
                                                                    "000\x1b"
                                                                    "1")
                                                            << Env{} << 2 << QStringList{"--shop-code", "U+001B"};
    }
    void refused()
    {
        QFETCH(Args, args);
        QFETCH(Env, env);
        QFETCH(int, exitCode);
        QFETCH(QStringList, named);
        TempSettings settings;
        // Checksum before the run, compared with the one taken after it.
        const QString before = databaseState();
        const Run r = cli(args, env);
        QCOMPARE(r.exitCode, exitCode);
        for (const QString &part : named)
            QVERIFY2(r.error.contains(part), qPrintable(r.error));
        // A refusal prints nothing on standard output.
        QVERIFY(r.out.isEmpty());
        QCOMPARE(databaseState(), before);
    }

    // What the shop text lists: a syllable matches only itself.
    void shopText_data()
    {
        QTest::addColumn<QByteArray>("shop");
        QTest::addColumn<QStringList>("listed");
        // Syllables that share letters with 전 match no shop: matching is exact per syllable.
        QTest::newRow("잔") << u8(u"잔") << QStringList{};
        QTest::newRow("전") << u8(u"전") << QStringList{"대전 계룡문고", "전주 홍지서림"};
        QTest::newRow("완") << u8(u"완") << QStringList{};
        // A backslash is matched as itself, and no shop name holds one.
        QTest::newRow("backslash") << QByteArray("\\") << QStringList{};
        // Rare syllables such as these still match the shop that holds them.
        QTest::newRow("똠 and 햏 are CP949") << u8(u"햏") << QStringList{"똠방 햏서점"};
        // Decomposed Hangul (as some keyboards send it) means the syllables.
        QTest::newRow("decomposed") << u8(u"\u1112\u1162\u11C2") << QStringList{"똠방 햏서점"};
    }
    void shopText()
    {
        QFETCH(QByteArray, shop);
        QFETCH(QStringList, listed);
        const Run r = cli(kSearch + Args{"--shop", shop});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.error, QString());
        QStringList shops;
        const QList<QByteArray> lines = r.out.split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines.at(i).isEmpty())
                shops << QString::fromUtf8(lines.at(i).split('\t').at(7));
        }
        // Sorted so that the check does not depend on the order of rows.
        shops.sort();
        QCOMPARE(shops, listed);
    }

    // The same cleaning of --fax and --order for every command.
    void valuesAreCleanedAlike()
    {
        // Spaces around the value and an inline password are accepted by search.
        const Run search = cli({"search", "--from", "2009-09-20", "--to", "2009-09-25", "--fax", " 021112222(1234) "});
        QCOMPARE(search.exitCode, 0);
        QCOMPARE(search.out.count('\n'), 5); // header and four orders
        QTemporaryDir out;
        const Run exported = cli(
            {"export", "--fax", " 021112222(1234) ", "--order", " 000001 ", "--out", (out.path() + "/o.xls").toUtf8()});
        QCOMPARE(exported.exitCode, 0);
        const Run confirmed =
            cli({"confirm", "--fax", "021112222(1234)", "--shop-code", "00001 ", "--order", "000001 "});
        QCOMPARE(confirmed.exitCode, 0);
        // confirm prints the number of lines changed, and order 000001 has one line.
        QCOMPARE(confirmed.out, QByteArray("1\n"));
        // "4" is the done state.
        QCOMPARE(TestDb::adminSql("select jend from jufax where jpno = '000001'"), QStringLiteral("4"));
    }

    void helpAllWorks_data()
    {
        QTest::addColumn<QByteArray>("command");
        for (const char *c : {"search", "confirm", "poll", "print", "export"})
            QTest::newRow(c) << QByteArray(c);
    }
    void helpAllWorks()
    {
        QFETCH(QByteArray, command);
        // For each command, --help-all exits 0 and mentions --fax.
        const Run r = cli({command, "--help-all"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("--fax"));
    }

    // Output that cannot be written is a failure (exit 1), not success.
    void outputThatCannotBeWritten_data()
    {
        QTest::addColumn<Args>("args");
        QTest::addColumn<QByteArray>("redirect");
        // Writes to /dev/full fail, so each command meets an output it cannot write.
        QTest::newRow("search into /dev/full") << kSearch << QByteArray(">/dev/full");
        QTest::newRow("poll into /dev/full") << Args{"poll", "--fax", "021112222"} << QByteArray(">/dev/full");
        QTest::newRow("confirm into /dev/full") << kConfirm << QByteArray(">/dev/full");
        QTest::newRow("help into /dev/full") << Args{"search", "--help"} << QByteArray(">/dev/full");
    }
    void outputThatCannotBeWritten()
    {
        QFETCH(Args, args);
        QFETCH(QByteArray, redirect);
        DbConnection db(TestDb::settings());
        TestDb::Line today; // something for the poll to print
        today.jdate = QDate::currentDate().toString("yyyy.MM.dd");
        today.jpno = "000010";
        TestDb::addLine(db, today);
        const Run r = cli(args, {}, redirect);
        // Exit 1 and the same fixed message, whether the lost output was rows, a count or help
        // text.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.error.contains("결과를 출력할 수 없습니다"), qPrintable(r.error));
    }

    void closedPipe()
    {
        // The reader is gone long before the command has its rows.
        QProcess p;
        // The reader (exit 0) ends at once, and PIPESTATUS[0] is the status of the program on the
        // left of the pipe.
        p.start("bash", {"-c",
                         "\"$0\" search --from 2009-09-20 --to 2009-09-25 --fax 021112222 | (exit 0);"
                         " echo \"${PIPESTATUS[0]}\"",
                         QStringLiteral(FAXORDERS_CLI_PATH)});
        QVERIFY(p.waitForFinished(60000));
        // 1 is the program's failure status; death by SIGPIPE would show 141 instead.
        QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("1"));
    }

    // Nothing from the database drives the terminal.
    void controlCharactersAreEscaped()
    {
        DbConnection db(TestDb::settings());
        TestDb::Line l;
        l.jdate = "2009.09.24";
        l.jpno = "000009";
        TestDb::addLine(db, l);
        // Bytes as only the server itself would store them: ESC, BEL, DEL, NUL.
        TestDb::adminSql("update jufax set jkddname = concat('a', char(27), '[2Jb', char(7), 'c', char(127),"
                         " 'd', char(0), 'f\\\\g\th') where jpno = '000009'");
        const Run r = cli(kSearch);
        QCOMPARE(r.exitCode, 0);
        QByteArray row;
        for (const QByteArray &line : r.out.split('\n'))
            if (line.contains("000009"))
                row = line;
        // Controls appear as \xHH, a backslash is doubled, and a tab appears as \t, so no field
        // holds a raw separator.
        QVERIFY2(row.contains("a\\x1b[2Jb\\x07c\\x7fd\\x00f\\\\g\\th"), row.constData());
        // uchar keeps bytes of 0x80 and above allowed; DEL, which passes this test, is checked
        // next.
        for (char c : r.out)
            QVERIFY2(uchar(c) >= 0x20 || c == '\t' || c == '\n', qPrintable(QString::number(int(c))));
        QVERIFY(!r.out.contains("\x7f"));
    }

    // print needs no display, whatever the environment names, and says nothing on the way.
    void printNeedsNoDisplay_data()
    {
        QTest::addColumn<Env>("env");
        // Each row names a display that does not exist and removes QT_QPA_PLATFORM through a null
        // value.
        QTest::newRow("display gone") << Env{{"DISPLAY", ":97"}, {"QT_QPA_PLATFORM", QByteArray()}};
        QTest::newRow("wayland gone") << Env{{"WAYLAND_DISPLAY", "wayland-97"}, {"QT_QPA_PLATFORM", QByteArray()}};
        QTest::newRow("no runtime folder") << Env{{"XDG_RUNTIME_DIR", QByteArray()}, {"QT_QPA_PLATFORM", QByteArray()}};
    }
    void printNeedsNoDisplay()
    {
        QFETCH(Env, env);
        QTemporaryDir out;
        const QByteArray pdf = (out.path() + "/o.pdf").toUtf8();
        const Run r = cli({"print", "--fax", "021112222", "--order", "000001", "--pdf", pdf}, env);
        QCOMPARE(r.exitCode, 0);
        // Nothing on standard error, and a PDF of over 1000 bytes was written.
        QCOMPARE(r.error, QString());
        QVERIFY(QFile(QString::fromUtf8(pdf)).size() > 1000);
    }

    // One malformed registered entry is named (with its file, not its
    // password); the others are still searched.
    void malformedRegisteredEntry()
    {
        TempSettings settings;
        // Three entries: a password with no number, a right one, and a malformed number.
        settings.writeRaw("[General]\nfax_client_no=\"(4321),021112222(1234),02x11(5678)\"\n");
        const Run r = cli({"search", "--from", "2009-09-20", "--to", "2009-09-25"});
        QCOMPARE(r.exitCode, 0);
        // The header and four orders: the good entry is still searched.
        QCOMPARE(r.out.count('\n'), 5);
        // The message names the settings file and the bad number, but neither password.
        QVERIFY2(r.error.contains(settings.path()), qPrintable(r.error));
        QVERIFY(r.error.contains("02x11"));
        QVERIFY(!r.error.contains("4321") && !r.error.contains("5678"));
    }

    // With another database configured, a confirmation changes that one only.
    void configuredDatabase_data()
    {
        QTest::addColumn<Args>("args");
        QTest::addColumn<QString>("confirmed"); // the orders delivered afterwards
        QTest::newRow("one order") << kConfirm << "000001";
        QTest::newRow("a batch") << Args{"confirm", "--fax",       "021112222", "--shop-code", "00001", "--order",
                                         "000001",  "--shop-code", "00002",     "--order",     "000002"}
                                 << "000001,000002";
    }
    void configuredDatabase()
    {
        QFETCH(Args, args);
        QFETCH(QString, confirmed);
        const DatabaseSettings second = TestDb::secondSchema();
        {
            // The braces close this connection before the program runs.
            DbConnection db(second);
            // The password is checked against the configured database's accounts.
            TestDb::addAccount(db, 1, "021112222", "1234");
            TestDb::Line l;
            for (int i = 1; i <= 4; ++i)
                l.shop(QStringLiteral("0000%1").arg(i)).order(QStringLiteral("00000%1").arg(i)).addTo(db);
        }
        const QString before = databaseState();
        // FAXORDERS_DB_NAME points the program at the second schema.
        const Run r = cli(args, {{"FAXORDERS_DB_NAME", second.schema.toUtf8()}});
        QCOMPARE(r.exitCode, 0);
        // The default schema's tables are unchanged.
        QCOMPARE(databaseState(), before);
        // In the second schema, only the confirmed orders are done.
        QCOMPARE(
            TestDb::adminSql("select group_concat(jpno order by jpno) from " + second.schema + ".jufax where jend='4'"),
            confirmed);
    }

    // Database failures in Korean, naming the server tried and saying what
    // to do; the server's own words only after them, as the detail.
    void databaseFailuresInKorean_data()
    {
        QTest::addColumn<Env>("env");
        QTest::addColumn<QString>("message");
        // The test server's port, which the expected messages name.
        const QString port = QString::number(TestDb::settings().port);
        QTest::newRow("nothing on the port")
            << Env{{"FAXORDERS_DB_PORT", "1"}} << "데이터베이스 서버 127.0.0.1:1 에 연결할 수 없습니다.";
        QTest::newRow("wrong password") << Env{{"FAXORDERS_DB_PASSWORD", "wrong"}}
                                        << "데이터베이스 서버 127.0.0.1:" + port + " 이(가) 접속을 거부했습니다.";
        // A wrong password and a missing database give the same refusal message.
        QTest::newRow("no such database") << Env{{"FAXORDERS_DB_NAME", "no_such_db"}}
                                          << "데이터베이스 서버 127.0.0.1:" + port + " 이(가) 접속을 거부했습니다.";
        // TLS demanded of a server that offers none.
        QTest::newRow("TLS asked of a clear-text server")
            << Env{{"FAXORDERS_DB_TLS", "on"}}
            << "데이터베이스 서버 127.0.0.1:" + port
                   + " 와(과) 암호화된 연결을 맺을 수 없어 연결하지 않았습니다. "
                     "서버가 암호화를 지원하지 않습니다";
    }
    void databaseFailuresInKorean()
    {
        QFETCH(Env, env);
        QFETCH(QString, message);
        // Each setting is tried with a search, a confirmation and a poll.
        for (const Args &args : {kSearch, kConfirm, Args{"poll", "--fax", "021112222"}}) {
            const Run r = cli(args, env);
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.error.startsWith(message), qPrintable(r.error));
            // The advice must ask the user to do something, so it ends in the request form.
            QVERIFY2(r.error.contains("주세요"), qPrintable(r.error));
            // The server's own text follows this separator and must not come first.
            const qsizetype detail = r.error.indexOf("\n\n자세한 내용: ");
            QVERIFY2(detail > 0, qPrintable(r.error));
            // Nothing in the server's (English) words before the detail; the
            // setting keys it names stand in parentheses.
            QString advice = r.error.left(detail);
            // Parenthesised setting keys are removed first; then any run of five ASCII letters
            // counts as an English word.
            advice.remove(QRegularExpression("\\([^)]*\\)"));
            QVERIFY2(!advice.contains(QRegularExpression("[A-Za-z]{5,}")), qPrintable(r.error));
        }
    }

    // A confirmation that meets a lock held elsewhere says so, and nothing changes.
    void confirmationUnderALock()
    {
        // A second connection holds row 000001 with FOR UPDATE inside an open transaction.
        DbConnection holder(TestDb::settings());
        TestDb::execute(holder, "start transaction");
        TestDb::select(holder, "select * from jufax where jpno = '000001' for update");
        const QString before = databaseState();
        // The server gives up on the lock after 4 s, well inside the 8 s bound even on a loaded machine.
        const Run r = cli(kConfirm, {{"FAXORDERS_DB_DEADLINE", "8"}});
        // Released only after the program has returned, so the whole run meets the lock.
        TestDb::rollback(holder);
        QCOMPARE(r.exitCode, 1);
        // Exactly the confirmation's lock message, with nothing added.
        QCOMPARE(r.error, ReceiptConfirmation::lockedMessage());
        QCOMPARE(databaseState(), before);
        // "6": the order is still waiting.
        QCOMPARE(TestDb::adminSql("select jend from jufax where jpno = '000001'"), QStringLiteral("6"));
    }

    // The machine settings file: what is not a regular file is refused with
    // its name and no wait (a FIFO would block a read for ever), and a read
    // creates nothing.
    void machineSettingsThatCannotBeRead_data()
    {
        QTest::addColumn<Args>("args");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        // Every row is run for five command forms. Plain poll and confirm --waiting name no number
        // and read the registered ones.
        for (const Args &command : {Args{"poll"}, Args{"search", "--from", "2009-09-20", "--to", "2009-09-25"},
                                    Args{"poll", "--fax", "021112222"}, Args{"confirm", "--waiting"}, kConfirm}) {
            const QByteArray name = command.join(' ');
            QTest::newRow(name + ": FIFO") << command << "fifo" << 1;
            QTest::newRow(name + ": link to nothing") << command << "dangling" << 1;
            QTest::newRow(name + ": folder") << command << "folder" << 1;
            // Missing together with its folders: exit 2, and no path in the message, unlike the
            // other three kinds.
            QTest::newRow(name + ": missing, folders too") << command << "missing" << 2;
        }
    }
    void machineSettingsThatCannotBeRead()
    {
        QFETCH(Args, args);
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        // For "missing" the file sits two folders deep, and neither folder exists.
        const QString path = dir.path() + (kind == "missing" ? "/a/b/machine.ini" : "/machine.ini");
        // target is where the dangling link points; it is never created.
        const QByteArray p = QFile::encodeName(path), target = QFile::encodeName(dir.path() + "/target");
        if (kind == "fifo")
            QCOMPARE(mkfifo(p.constData(), 0600), 0);
        else if (kind == "dangling")
            QCOMPARE(symlink(target.constData(), p.constData()), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        QElapsedTimer clock;
        clock.start();
        const Run r = cli(args, {{"FAXORDERS_MACHINE_SETTINGS", p}});
        // Under 30 s: the FIFO did not hold the program in a blocking read.
        QVERIFY(clock.elapsed() < 30000);
        QCOMPARE(r.exitCode, exitCode);
        if (kind != "missing")
            QVERIFY2(r.error.contains(path), qPrintable(r.error));
        QVERIFY(r.out.isEmpty());
        // Neither the link's target nor the missing folders were created.
        QVERIFY(!QFileInfo::exists(QString::fromUtf8(target)));
        QVERIFY(!QFileInfo::exists(dir.path() + "/a"));
    }

    // The window's password rule on the command line: a number is looked at
    // only when the password given with it (or registered with it on this
    // machine) is its account's. Every other one is named with its password
    // masked, and the exit status says so.
    void passwordRule_data()
    {
        QTest::addColumn<QByteArray>("registered");
        QTest::addColumn<Args>("fax");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("skipped");
        QTest::newRow("registered, wrong password")
            << QByteArray("021112222(0000)") << Args{} << QStringList{} << QStringList{"021112222(****)"};
        QTest::newRow("registered, right and wrong") << QByteArray("0311234567(1234),021112222(1234)") << Args{}
                                                     << QStringList{"021112222"} << QStringList{"0311234567(****)"};
        QTest::newRow("registered without a password")
            << QByteArray("021112222") << Args{} << QStringList{} << QStringList{"021112222(****)"};
        // The third account's empty password never matches, even with a password registered for
        // it.
        QTest::newRow("account without a password")
            << QByteArray("0319998888(1234)") << Args{} << QStringList{} << QStringList{"0319998888(****)"};
        QTest::newRow("typed, right password")
            << QByteArray() << Args{"021112222(1234)"} << QStringList{"021112222"} << QStringList{};
        // A typed wrong password overrides a right registration.
        QTest::newRow("typed, wrong password") << QByteArray("021112222(1234)") << Args{"021112222(0000)"}
                                               << QStringList{} << QStringList{"021112222(****)"};
        QTest::newRow("typed, empty password")
            << QByteArray("021112222(1234)") << Args{"021112222()"} << QStringList{} << QStringList{"021112222(****)"};
        // A bare number takes the password registered for it.
        QTest::newRow("bare, registered rightly")
            << QByteArray("021112222(1234)") << Args{"021112222"} << QStringList{"021112222"} << QStringList{};
        QTest::newRow("bare, registered wrongly")
            << QByteArray("021112222(0000)") << Args{"021112222"} << QStringList{} << QStringList{"021112222(****)"};
        // A bare, unregistered number is named as it stands, with no masked password.
        QTest::newRow("bare, not registered")
            << QByteArray() << Args{"021112222"} << QStringList{} << QStringList{"021112222"};
        // Each typed number is judged on its own, so the right one is still listed.
        QTest::newRow("one of two wrong") << QByteArray() << Args{"021112222(1234)", "0311234567(1234)"}
                                          << QStringList{"021112222"} << QStringList{"0311234567(****)"};
    }
    void passwordRule()
    {
        QFETCH(QByteArray, registered);
        QFETCH(Args, fax);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, skipped);
        DbConnection db(TestDb::settings());
        TestDb::Line l;
        // One line today for each of the three numbers: orders 000020, 000021 and 000022.
        l.jdate = QDate::currentDate().toString("yyyy.MM.dd");
        l.jpno = "000020";
        TestDb::addLine(db, l);
        l.jktel = "0311234567";
        l.jpno = "000021";
        TestDb::addLine(db, l);
        l.jktel = "0319998888";
        l.jpno = "000022";
        TestDb::addLine(db, l);
        // The registration is replaced for each row; an empty value registers nothing.
        registered_->writeRaw("[General]\nfax_client_no=\"" + registered + "\"\n");
        const QByteArray day = QDate::currentDate().toString("yyyy-MM-dd").toUtf8();
        Args faxArgs;
        for (const QByteArray &f : fax)
            faxArgs << "--fax" << f;
        // Both poll and a search of today obey the rule.
        for (const Args &command : {Args{"poll"}, Args{"search", "--from", day, "--to", day}}) {
            const Run r = cli(command + faxArgs);
            // Exit 2 whenever a number is skipped, even if other numbers were listed.
            QCOMPARE(r.exitCode, skipped.isEmpty() ? 0 : 2);
            QStringList numbers;
            // Maps each shown order back to its number, in output order.
            for (const QByteArray &line : r.out.split('\n')) {
                if (line.contains("000020"))
                    numbers << "021112222";
                else if (line.contains("000021"))
                    numbers << "0311234567";
                else if (line.contains("000022"))
                    numbers << "0319998888";
            }
            QCOMPARE(numbers, listed);
            for (const QString &s : skipped)
                QVERIFY2(r.error.contains("팩스번호 " + s + ":"), qPrintable(r.error));
            for (const char *password : {"(1234)", "(0000)", "(5678)"})
                QVERIFY2(!r.error.contains(password), qPrintable(r.error));
        }
    }

    // The same rule for the commands that name their orders: an order is
    // printed, written or confirmed only when its fax number passes; else
    // it is refused (exit 2), the number named with its password masked,
    // and nothing is written or changed. A refused number's missing order
    // is not reported as missing: the refusal says nothing about its orders.
    void passwordRuleForNamedOrders_data()
    {
        QTest::addColumn<QByteArray>("registered");
        QTest::addColumn<QByteArray>("fax");
        QTest::addColumn<QByteArray>("order");
        // An empty refusedAs means print, export and confirm all succeed.
        QTest::addColumn<QString>("refusedAs"); // empty when the order is used
        QTest::newRow("bare, registered rightly")
            << QByteArray("021112222(1234)") << QByteArray("021112222") << QByteArray("000001") << QString();
        QTest::newRow("bare, registered wrongly")
            << QByteArray("021112222(0000)") << QByteArray("021112222") << QByteArray("000001") << "021112222(****)";
        QTest::newRow("bare, registered without a password")
            << QByteArray("021112222") << QByteArray("021112222") << QByteArray("000001") << "021112222(****)";
        QTest::newRow("bare, not registered")
            << QByteArray() << QByteArray("021112222") << QByteArray("000001") << "021112222";
        // A registration for another number does not help this one.
        QTest::newRow("bare, another number registered")
            << QByteArray("0311234567(5678)") << QByteArray("021112222") << QByteArray("000001") << "021112222";
        QTest::newRow("typed, right password")
            << QByteArray() << QByteArray("021112222(1234)") << QByteArray("000001") << QString();
        // A right typed password wins over a wrong registration.
        QTest::newRow("typed, right over a wrong registration")
            << QByteArray("021112222(0000)") << QByteArray("021112222(1234)") << QByteArray("000001") << QString();
        QTest::newRow("typed, wrong password") << QByteArray("021112222(1234)") << QByteArray("021112222(0000)")
                                               << QByteArray("000001") << "021112222(****)";
        QTest::newRow("typed, empty password")
            << QByteArray("021112222(1234)") << QByteArray("021112222()") << QByteArray("000001") << "021112222(****)";
        // Order 000006 belongs to the number whose account has no password.
        QTest::newRow("account without a password")
            << QByteArray() << QByteArray("0319998888(1234)") << QByteArray("000006") << "0319998888(****)";
        // The order does not exist, but the refusal is about the password, not the missing order.
        QTest::newRow("refused, order missing")
            << QByteArray() << QByteArray("021112222(0000)") << QByteArray("999999") << "021112222(****)";
    }
    void passwordRuleForNamedOrders()
    {
        QFETCH(QByteArray, registered);
        QFETCH(QByteArray, fax);
        QFETCH(QByteArray, order);
        QFETCH(QString, refusedAs);
        DbConnection db(TestDb::settings());
        // The order for the account without a password.
        TestDb::Line().fax("0319998888").order("000006").addTo(db);
        registered_->writeRaw("[General]\nfax_client_no=\"" + registered + "\"\n");
        QTemporaryDir out;
        const QByteArray pdf = (out.path() + "/o.pdf").toUtf8(), xls = (out.path() + "/o.xls").toUtf8();
        const QString before = databaseState();
        // Confirmation last: the order stays waiting for the outputs.
        for (const Args &command :
             {Args{"print", "--pdf", pdf}, Args{"export", "--out", xls}, Args{"confirm", "--shop-code", "00001"}}) {
            // The same number and order are passed to each command in turn.
            const Run r = cli(command + Args{"--fax", fax, "--order", order});
            const QString name = QString::fromUtf8(command.first());
            if (refusedAs.isEmpty()) {
                QVERIFY2(r.exitCode == 0, qPrintable(name + ": " + r.error));
                continue;
            }
            QVERIFY2(r.exitCode == 2, qPrintable(name + ": " + r.error));
            QVERIFY(r.out.isEmpty());
            QVERIFY2(r.error.contains("팩스번호 " + refusedAs + ":"), qPrintable(r.error));
            // The order is not named, so a missing order stays unreported.
            QVERIFY2(!r.error.contains(order), qPrintable(r.error));
            for (const char *password : {"(1234)", "(0000)", "(5678)"})
                QVERIFY2(!r.error.contains(password), qPrintable(r.error));
            QCOMPARE(databaseState(), before);
        }
        if (refusedAs.isEmpty()) {
            QVERIFY(QFile(QString::fromUtf8(pdf)).size() > 1000);
            QVERIFY(QFile(QString::fromUtf8(xls)).size() > 1000);
            // A used order ends confirmed, with jend 4.
            QCOMPARE(TestDb::adminSql("select jend from jufax where jpno = '" + order + "'"), QStringLiteral("4"));
        } else {
            // When refused, nothing at all was written in the output folder.
            QCOMPARE(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        }
    }

    // A batch of named orders: each order of a refused number fails with its
    // number's own reason and is left untouched; the others go on.
    void passwordRuleInABatch_data()
    {
        QTest::addColumn<QByteArray>("command");
        for (const char *c : {"confirm", "print", "export"})
            QTest::newRow(c) << QByteArray(c);
    }
    void passwordRuleInABatch()
    {
        QFETCH(QByteArray, command);
        DbConnection db(TestDb::settings());
        TestDb::Line().fax("0311234567").order("000005").title("거절될 책").addTo(db);
        TestDb::Line().fax("0319998888").order("000006").title("거절될 책").addTo(db);
        QTemporaryDir out;
        const QByteArray pdf = (out.path() + "/b.pdf").toUtf8();
        Args args{command};
        // print takes one PDF for the whole batch.
        if (command == "print")
            args << "--pdf" << pdf;
        // Registered rightly, wrong password, not registered, registered rightly.
        const QList<std::pair<QByteArray, QByteArray>> orders{
            {"021112222", "000001"}, {"0311234567(0000)", "000005"}, {"0319998888", "000006"}, {"021112222", "000002"}};
        for (const auto &[fax, order] : orders) {
            args << "--fax" << fax << "--order" << order;
            if (command == "confirm")
                args << "--shop-code" << (order == "000002" ? "00002" : "00001");
        }
        const QString waitingBefore =
            TestDb::adminSql("select group_concat(jpno order by jpno) from jufax where jend = '6'");
        const Run r = cli(args, {{"FAXORDERS_EXPORT_FOLDER", out.path().toUtf8()}});
        // Exit 1: in a batch, refused numbers are failures, not the refusal exit 2.
        QCOMPARE(r.exitCode, 1);
        const QList<QByteArray> rows = r.out.trimmed().split('\n');
        // One outcome line per order, in the order given.
        QCOMPARE(rows.size(), 4);
        const QByteArray used = command == "confirm" ? "changed" : "done";
        QVERIFY2(rows.at(0).startsWith("000001\t021112222\t" + used), rows.at(0).constData());
        QVERIFY2(rows.at(1).startsWith("000005\t0311234567\tfailed\t"), rows.at(1).constData());
        QVERIFY2(rows.at(1).contains(u8(u"팩스번호 0311234567(****): 비밀번호가 계정의 비밀번호와 다릅니다")),
                 rows.at(1).constData());
        QVERIFY2(rows.at(2).startsWith("000006\t0319998888\tfailed\t"), rows.at(2).constData());
        // The unregistered number is named bare, with its own reason.
        QVERIFY2(rows.at(2).contains(u8(u"팩스번호 0319998888: 이 컴퓨터에 등록되지 않은 번호입니다")),
                 rows.at(2).constData());
        QVERIFY2(rows.at(3).startsWith("000002\t021112222\t" + used), rows.at(3).constData());
        QVERIFY(!r.out.contains("(0000)") && !r.error.contains("(0000)"));
        const QString waiting = TestDb::adminSql("select group_concat(jpno order by jpno) from jufax where jend = '6'");
        // confirm leaves init's 000003 and 000004 waiting, with the refused 000005 and 000006;
        // print and export change nothing.
        QCOMPARE(waiting, command == "confirm" ? QStringLiteral("000003,000004,000005,000006") : waitingBefore);
        QStringList files = QDir(out.path()).entryList(QDir::Files);
        if (command == "export")
            QCOMPARE(files, (QStringList{"021112222_000001.xls", "021112222_000002.xls"}));
        if (command == "print") {
            QCOMPARE(files, QStringList{"b.pdf"});
            QProcess text; // poppler reads what was printed: the allowed orders only
            text.start("pdftotext", {QString::fromUtf8(pdf), "-"});
            QVERIFY(text.waitForFinished(30000));
            const QString printed = QString::fromUtf8(text.readAllStandardOutput());
            QVERIFY2(printed.contains("000001") && printed.contains("000002"), qPrintable(printed));
            QVERIFY2(!printed.contains("000005") && !printed.contains("000006") && !printed.contains("거절될 책"),
                     qPrintable(printed));
        }
    }

    // No message shows a password, and none lets outside text drive the
    // terminal or turn the message around.
    void messagesMaskAndEscape_data()
    {
        QTest::addColumn<Args>("args");
        QTest::addColumn<Env>("env");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hidden");
        // A password after a number that fails is masked.
        QTest::newRow("password after a bad number") << Args{"poll", "--fax", "02x(1234)"} << Env{} << "02x(****)"
                                                     << "1234";
        // ESC is shown as \x1b, and no raw ESC remains.
        QTest::newRow("ESC in a number") << Args{"poll", "--fax", "02\x1b[2J1"} << Env{} << "02\\x1b[2J1"
                                         << "\x1b";
        QTest::newRow("right-to-left override in a number")
            << Args{"poll", "--fax", u8(u"02\u202E1")} << Env{} << "02\\u202e1" << QString(QChar(0x202E));
        // An OSC sequence ended by BEL, inside a stray argument.
        QTest::newRow("ESC in an extra argument") << Args{"poll", "a\x1b]0;x\x07"} << Env{} << "a\\x1b]0;x\\x07"
                                                  << "\x07";
        // A file name holding a right-to-left override and an ESC.
        const QByteArray path = (dir_.path() + QString::fromUtf16(u"/\u202Emissing\x1b.ini")).toUtf8();
        QTest::newRow("controls in the configuration's name")
            << Args{"poll", "--fax", "021112222"} << Env{{"FAXORDERS_CONFIG", path}} << "\\u202emissing\\x1b.ini"
            << "\x1b";
        // A colour sequence in the port's value.
        QTest::newRow("controls in a value")
            << Args{"poll", "--fax", "021112222"} << Env{{"FAXORDERS_DB_PORT", "33\x1b[31m"}} << "33\\x1b[31m"
            << "\x1b";
        // poll with no --fax reads the registration written below, whose entry is malformed.
        QTest::newRow("password in a bad registered entry") << Args{"poll"} << Env{} << "02x(****)"
                                                            << "9876";
    }
    void messagesMaskAndEscape()
    {
        QFETCH(Args, args);
        QFETCH(Env, env);
        QFETCH(QString, shown);
        QFETCH(QString, hidden);
        // Every row runs with this malformed entry registered.
        registered_->writeRaw("[General]\nfax_client_no=\"02x(9876)\"\n");
        const Run r = cli(args, env);
        QVERIFY(r.exitCode != 0);
        QVERIFY2(r.error.contains(shown), qPrintable(r.error));
        QVERIFY2(!r.error.contains(hidden), qPrintable(r.error));
        // No character below 0x20 except newline, not even a tab.
        for (QChar c : r.error)
            QVERIFY2(c.unicode() >= 0x20 || c == u'\n', qPrintable(r.error));
    }

    // A table locked elsewhere (LOCK TABLES ... WRITE): a search, a line read
    // (print), a confirmation and a poll each end at the server's lock bound, within
    // the deadline, say so, and nothing changes.
    void commandUnderATableLock_data()
    {
        QTest::addColumn<Args>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("search") << kSearch << DbConnection::lockedElsewhereMessage();
        QTest::newRow("print") << Args{"print", "--fax", "021112222", "--order", "000001", "--pdf", "OUT"}
                               << DbConnection::lockedElsewhereMessage();
        // Confirmation has its own lock message; the other commands share the connection's
        // message.
        QTest::newRow("confirm") << kConfirm << ReceiptConfirmation::lockedMessage();
        QTest::newRow("poll") << Args{"poll", "--fax", "021112222"} << DbConnection::lockedElsewhereMessage();
    }
    void commandUnderATableLock()
    {
        QFETCH(Args, args);
        QFETCH(QString, message);
        QTemporaryDir out;
        // For the print row, the "OUT" argument becomes a PDF path in a fresh temporary folder.
        if (const qsizetype i = args.indexOf("OUT"); i >= 0)
            args[i] = (out.path() + "/o.pdf").toUtf8();
        const QString before = databaseState();
        DbConnection holder(TestDb::settings());
        // A second connection holds a write lock on jufax for the whole run.
        TestDb::execute(holder, "lock tables jufax write");
        // The server gives up on the lock after 4 s, well inside the 8 s bound even on a loaded machine.
        const Run r = cli(args, {{"FAXORDERS_DB_DEADLINE", "8"}});
        // Unlocked only after the program has returned.
        TestDb::execute(holder, "unlock tables");
        QCOMPARE(r.exitCode, 1);
        // The whole message equals the fixed text, with nothing added.
        QCOMPARE(r.error, message);
        QCOMPARE(databaseState(), before);
    }

    // A server that answers a byte at a time ends the command at its deadline.
    void tricklingServerEndsTheCommand()
    {
        // Sits in front of the test server's port, trickling with a 5 ms interval.
        TrickleProxy proxy(TestDb::settings().port, std::chrono::milliseconds(5));
        const QString before = databaseState();
        const Run r =
            cli(kSearch, {{"FAXORDERS_DB_PORT", QByteArray::number(proxy.port())}, {"FAXORDERS_DB_DEADLINE", "2"}});
        QCOMPARE(r.exitCode, 1);
        // The message names the 2-second deadline.
        QVERIFY2(r.error.contains("2초 안에"), qPrintable(r.error));
        QCOMPARE(databaseState(), before);
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestCliContract)
#include "tst_cli_contract.moc"
