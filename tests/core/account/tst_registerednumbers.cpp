// This machine's registered numbers as a value: read from the stored text,
// selected, added to, removed from, replaced, and written back.
#include "account/RegisteredNumbers.h"

#include <QtTest>

class TestRegisteredNumbers : public QObject {
    Q_OBJECT
private slots:
    // Each row also gives the text that text() must write back. Empty pieces are lost on the way
    // back, while an unclosed bracket is written back exactly as it was read.
    void fromText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("passwords");
        QTest::addColumn<QString>("writtenBack");
        QTest::newRow("empty") << QString() << QStringList() << QStringList() << QString();
        QTest::newRow("two") << "021112222(1234),0311234567(5678)" << QStringList{"021112222", "0311234567"}
                             << QStringList{"1234", "5678"} << "021112222(1234),0311234567(5678)";
        QTest::newRow("empty pieces skipped")
            << ",021112222(1234),," << QStringList{"021112222"} << QStringList{"1234"} << "021112222(1234)";
        QTest::newRow("no password") << "0551112222" << QStringList{"0551112222"} << QStringList{""} << "0551112222";
        QTest::newRow("bracket not closed")
            << "021112222(1234" << QStringList{"021112222"} << QStringList{""} << "021112222(1234";
    }
    void fromText()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, passwords);
        QFETCH(QString, writtenBack);
        const RegisteredNumbers list = RegisteredNumbers::fromText(stored);
        QCOMPARE(list.numbers(), numbers);
        QStringList actualPasswords;
        for (const auto &e : list.entries())
            actualPasswords << e.password;
        QCOMPARE(actualPasswords, passwords);
        QCOMPARE(list.text(), writtenBack);
        // The last entry is selected, as the panel opens on it.
        QCOMPARE(list.selected(), int(numbers.size()) - 1);
    }

    // Twenty-five entries are stored as "02" + (1000000 + i). Only the first kMaxEntries are kept,
    // so the last one read is i = 19, "021000019".
    void readsAtMostTwentyEntries()
    {
        QStringList stored;
        for (int i = 0; i < 25; ++i)
            stored << QStringLiteral("02%1(1234)").arg(1000000 + i);
        const RegisteredNumbers list = RegisteredNumbers::fromText(stored.join(','));
        QCOMPARE(list.size(), ClientSettings::kMaxEntries);
        QCOMPARE(list.numbers().last(), QStringLiteral("021000019"));
    }

    void selection()
    {
        RegisteredNumbers list = RegisteredNumbers::fromText("021112222(1234),0311234567(5678)");
        // select returns whether the index was inside the list. A refused index (2 or −1 here)
        // leaves the earlier selection at 0.
        QVERIFY(list.select(0));
        QCOMPARE(list.current().number, QStringLiteral("021112222"));
        QCOMPARE(list.current().password, QStringLiteral("1234"));
        QVERIFY(!list.select(2));
        QVERIFY(!list.select(-1));
        QCOMPARE(list.selected(), 0);
        // A list with nothing selected gives an empty entry from current() instead of failing.
        QCOMPARE(RegisteredNumbers().current().number, QString());
    }

    void unverifiedPlacesAreShownButNotStored()
    {
        RegisteredNumbers list;
        list.add("021112222(1234)");
        // An unverified number is shown in numbers() at its place, with an empty text in texts().
        // text(), the form that is stored, leaves it out.
        list.addUnverified("0311234567");
        list.add("0551112222(0000)");
        QCOMPARE(list.numbers(), (QStringList{"021112222", "0311234567", "0551112222"}));
        QCOMPARE(list.texts(), (QStringList{"021112222(1234)", "", "0551112222(0000)"}));
        QCOMPARE(list.text(), QStringLiteral("021112222(1234),0551112222(0000)"));
        // Adding keeps the selection.
        QCOMPARE(list.selected(), -1);
    }

    // Every row starts from "A(1),B(2),C(3)", where the last entry, 2, is selected.
    void remove_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("selected");
        // Removing entry 0 or 1 leaves selection 0, and removing entry 2 leaves selection 1. Index
        // 3 is outside the list, so neither the text nor the selection changes.
        QTest::newRow("first") << 0 << "B(2),C(3)" << 0;
        QTest::newRow("middle") << 1 << "A(1),C(3)" << 0;
        QTest::newRow("last") << 2 << "A(1),B(2)" << 1;
        QTest::newRow("out of range") << 3 << "A(1),B(2),C(3)" << 2;
    }
    void remove()
    {
        QFETCH(int, index);
        QFETCH(QString, left);
        QFETCH(int, selected);
        RegisteredNumbers list = RegisteredNumbers::fromText("A(1),B(2),C(3)");
        list.remove(index);
        QCOMPARE(list.text(), left);
        QCOMPARE(list.selected(), selected);
    }

    // Removing the only entry returns the selection to −1 and the stored text to empty.
    void removingTheLastEntryLeavesNoSelection()
    {
        RegisteredNumbers list = RegisteredNumbers::fromText("A(1)");
        list.remove(0);
        QVERIFY(list.isEmpty());
        QCOMPARE(list.selected(), -1);
        QCOMPARE(list.text(), QString());
    }

    void replace()
    {
        RegisteredNumbers list = RegisteredNumbers::fromText("A(1),B(2)");
        list.replace(0, "A(9)");
        // Index 5 is outside the two entries, so this replace changes nothing.
        list.replace(5, "X(0)");
        QCOMPARE(list.text(), QStringLiteral("A(9),B(2)"));
        // A replaced entry is parsed again from its new text, so its password follows the new text
        // as well.
        QCOMPARE(list.entries().first().password, QStringLiteral("9"));
    }
};

QTEST_APPLESS_MAIN(TestRegisteredNumbers)
#include "tst_registerednumbers.moc"
