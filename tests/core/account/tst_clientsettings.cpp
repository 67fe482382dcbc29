/*
 * Checks ClientSettings::parse on comma-separated "number(password)" lists, its cap of twenty
 * entries, and readNumbers reading the list back from the machine settings. Each parse row lists
 * the numbers and passwords expected, in order.
 */
#include "account/ClientSettings.h"
#include "platform/Registry.h"
#include "support/TempSettings.h"

#include <QtTest>

class TestClientSettings : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("passwords");
        // Each piece splits at "(" into a number and the password up to ")", so two pieces give
        // two numbers and two passwords at the same positions.
        QTest::newRow("two") << "021112222(1234),0311234567(5678)" << QStringList{"021112222", "0311234567"}
                             << QStringList{"1234", "5678"};
        QTest::newRow("empty") << "" << QStringList{} << QStringList{};
        QTest::newRow("empty pieces skipped")
            << ",021112222(1234),," << QStringList{"021112222"} << QStringList{"1234"};
        // A piece with no "(" is all number and gets an empty password, not a missing one, so the
        // two lists stay the same length.
        QTest::newRow("no bracket") << "021112222" << QStringList{"021112222"} << QStringList{""};
        // Without ")" the password is dropped but the number is still kept.
        QTest::newRow("no closer") << "021112222(1234" << QStringList{"021112222"} << QStringList{""};
        // Blanks around pieces, numbers and passwords are trimmed. " 0311(9) " gives number "0311"
        // and password "9".
        QTest::newRow("blanks") << " 021112222 (1234) , 0311(9) " << QStringList{"021112222", "0311"}
                                << QStringList{"1234", "9"};
    }
    void parse()
    {
        QFETCH(QString, list);
        QStringList numbers, passwords;
        for (const auto &e : ClientSettings::parse(list)) {
            numbers << e.number;
            passwords << e.password;
        }
        QTEST(numbers, "numbers");
        QTEST(passwords, "passwords");
    }

    // Only the first twenty pieces are read. With i padded to seven digits, i = 20 gives "02" +
    // "0000020" = "020000020", which must be the last entry. Its text keeps the piece as written.
    void entriesPastTheTwentiethAreNotRead()
    {
        QStringList entries;
        for (int i = 1; i <= 23; ++i)
            entries << QStringLiteral("02%1(1111)").arg(i, 7, 10, QLatin1Char('0'));
        const auto parsed = ClientSettings::parse(entries.join(','));
        QCOMPARE(parsed.size(), 20);
        QCOMPARE(parsed.last().number, QStringLiteral("020000020"));
        QCOMPARE(parsed.last().text, QStringLiteral("020000020(1111)"));
    }

    void readsTheMachineSettings()
    {
        TempSettings settings;
        // Nothing is stored before the write, so the list read afterwards comes from that write
        // alone.
        QVERIFY(ClientSettings::readNumbers().isEmpty());
        writeRegString(ClientSettings::key(), ClientSettings::numbersName(), "021112222(1234),0311234567(5678)");
        QCOMPARE(ClientSettings::readNumbers(), (QStringList{"021112222", "0311234567"}));
    }
};

QTEST_APPLESS_MAIN(TestClientSettings)
#include "tst_clientsettings.moc"
