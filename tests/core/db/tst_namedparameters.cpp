/*
 * Table-driven checks of replaceNamedParameters, which turns each :name in SQL text into ? and
 * lists the names in order of appearance, repeats included. Colons inside single, double or
 * backtick quotes, after an unclosed quote, in := or ::, or followed by something other than a
 * name are left as they are. Each row gives the input text, the expected SQL and the expected
 * names, and replace() also rebuilds the SQL from the returned pieces.
 */
#include "db/NamedParameters.h"

#include <QtTest>

class TestNamedParameters : public QObject {
    Q_OBJECT
private slots:
    void replace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("order keys") << "where jpno=:JPNO and jktel=:jktel"
                                    << "where jpno=? and jktel=?" << QStringList{"JPNO", "jktel"};
        QTest::newRow("in function") << "hex(aes_encrypt(:midno,'q7zk'))"
                                     << "hex(aes_encrypt(?,'q7zk'))" << QStringList{"midno"};
        QTest::newRow("colon inside quotes") << "set t='09:05', m=\":x\" where a=:a"
                                             << "set t='09:05', m=\":x\" where a=?" << QStringList{"a"};
        QTest::newRow("escaped quote") << "'it\\'s :no' and :yes"
                                       << "'it\\'s :no' and ?" << QStringList{"yes"};
        QTest::newRow("doubled quote") << "'it''s :no' , :yes"
                                       << "'it''s :no' , ?" << QStringList{"yes"};
        QTest::newRow("used twice") << ":a or :a"
                                    << "? or ?" << QStringList{"a", "a"};
        // Neither := nor :: nor a colon before a digit starts a name, so the text comes back
        // unchanged with no names.
        QTest::newRow("not a name") << "a := 1, x::y, 10 :5"
                                    << "a := 1, x::y, 10 :5" << QStringList{};
        QTest::newRow("backticks") << "`a:b` = :c"
                                   << "`a:b` = ?" << QStringList{"c"};
        // Everything after an unclosed quote counts as quoted, so ":d" stays as it is.
        QTest::newRow("unterminated quote") << "'abc :d"
                                            << "'abc :d" << QStringList{};
    }
    void replace()
    {
        QFETCH(QString, text);
        PlaceholderText out = replaceNamedParameters(text);
        QTEST(out.sql, "sql");
        QTEST(out.names, "names");
        // The pieces around the placeholders rebuild the statement.
        QCOMPARE(out.pieces.size(), out.names.size() + 1);
        QCOMPARE(out.pieces.join(u'?'), out.sql);
    }
};

QTEST_APPLESS_MAIN(TestNamedParameters)
#include "tst_namedparameters.moc"
