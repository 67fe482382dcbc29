/*
 * Table-driven checks of the text helpers: splitting into a fixed number of slots, splitting at a
 * bracket, cleaning fax numbers, escaping outside text for messages and terminals, masking the
 * bracketed password, formatting dates, cutting text to a CP949 byte budget, telling digits and
 * dashes, and trimming. Each data function lists inputs with expected results, and the matching
 * test feeds every row to one helper.
 */
#include "text/MessageText.h"
#include "text/TextHelpers.h"

#include <QtTest>
#include <array>

class TestTextHelpers : public QObject {
    Q_OBJECT
private slots:
    void splitsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        // "-" marks a slot that splitText left unwritten.
        QTest::addColumn<QStringList>("pieces"); // what the 3 slots hold
        QTest::addColumn<int>("count");
        QTest::newRow("two entries") << "0211(1234),0322(5678)"
                                     << "," << QStringList{"0211(1234)", "0322(5678)", "-"} << 2;
        // Empty text still yields one empty piece, with a count of 1.
        QTest::newRow("empty text") << ""
                                    << "," << QStringList{"", "-", "-"} << 1;
        QTest::newRow("trailing comma") << "a,"
                                        << "," << QStringList{"a", "", "-"} << 2;
        QTest::newRow("empty middle") << "a,,b"
                                      << "," << QStringList{"a", "", "b"} << 3;
        // Blanks, tabs and line breaks are trimmed from each piece.
        QTest::newRow("blanks dropped") << "  a ,\tb\r\n"
                                        << "," << QStringList{"a", "b", "-"} << 2;
        QTest::newRow("no delimiter") << " 021112222 "
                                      << "," << QStringList{"021112222", "-", "-"} << 1;
        QTest::newRow("mobile") << "010-1234-5678"
                                << "-" << QStringList{"010", "1234", "5678"} << 3;
        QTest::newRow("mobile plain") << "01012345678"
                                      << "-" << QStringList{"01012345678", "-", "-"} << 1;
        // More pieces than slots: the extra ones are dropped, never written past the row.
        QTest::newRow("overflow") << "010-1-2-3-4"
                                  << "-" << QStringList{"010", "1", "2"} << 5;
    }
    void splitsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(QStringList, pieces);
        QFETCH(int, count);
        // The fourth element lies just past the three-slot span and must still read "guard"
        // afterwards.
        std::array<QString, 4> row{"-", "-", "-", "guard"};
        // Only the first character of the delimiter column is used.
        QCOMPARE(splitText(text, delimiter.at(0), std::span<QString>(row.data(), 3)), count);
        QCOMPARE(QStringList(row.begin(), row.begin() + 3), pieces);
        QCOMPARE(row[3], QStringLiteral("guard"));
    }

    void splitsAtBracket_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("tail");
        QTest::newRow("entry") << "021112222(1234)"
                               << "("
                               << "021112222"
                               << "1234";
        QTest::newRow("plain") << " 021112222 "
                               << "("
                               << "021112222"
                               << "";
        // Without a closer the tail is empty, even though digits follow the opener.
        QTest::newRow("no closer") << "021112222(1234"
                                   << "("
                                   << "021112222"
                                   << "";
        QTest::newRow("no head") << "(1234)"
                                 << "("
                                 << ""
                                 << "1234";
        // The head is trimmed, but the text between the brackets keeps its blanks.
        QTest::newRow("blanks kept inside") << " 0211 ( 12 ) "
                                            << "("
                                            << "0211"
                                            << " 12 ";
        // No closer follows the opener, so the tail is empty and the earlier ')' stays in the
        // head.
        QTest::newRow("closer before opener") << "a)b(c"
                                              << "("
                                              << "a)b"
                                              << "";
        // The tail ends at the first closer after the opener.
        QTest::newRow("first closer of text") << "a(b)c)"
                                              << "("
                                              << "a"
                                              << "b";
        QTest::newRow("square") << "x[y]"
                                << "["
                                << "x"
                                << "y";
        QTest::newRow("curly") << "x{y}"
                               << "{"
                               << "x"
                               << "y";
        // With '=', which is not a bracket, the tail runs to the end of the text and its trailing
        // blank is trimmed.
        QTest::newRow("other delimiter") << "key = value "
                                         << "="
                                         << "key"
                                         << "value";
        QTest::newRow("all item") << "전체"
                                  << "("
                                  << "전체"
                                  << "";
    }
    void splitsAtBracket()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        BracketParts parts = splitAtBracket(text, delimiter.at(0));
        QTEST(parts.head, "head");
        QTEST(parts.tail, "tail");
    }

    void cleansText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        // cleanText drops dashes, brackets, points, blanks and the other listed signs, upper-cases
        // ASCII letters and keeps Hangul, full-width letters and the signs % = _ ; < >.
        QTest::newRow("dashes") << "02-111-2222"
                                << "021112222";
        QTest::newRow("brackets and point") << "(02) 111.2222"
                                            << "021112222";
        QTest::newRow("mobile trailing blank") << "010-1234-5678 "
                                               << "01012345678";
        QTest::newRow("half bracket with blanks") << "  02)111-2222  "
                                                  << "021112222";
        // Every listed sign and the blank go, leaving the x alone, upper-cased.
        QTest::newRow("every sign") << "?'',.\":'!~\u2019\u2018@#$&-+()[]/* x"
                                    << "X";
        QTest::newRow("lower to upper") << "abc-xyz"
                                        << "ABCXYZ";
        QTest::newRow("full-width untouched") << "ａb"
                                              << "ａB";
        QTest::newRow("kept signs") << "%=_;<>"
                                    << "%=_;<>";
        QTest::newRow("hangul kept") << "팩스 02-1"
                                     << "팩스021";
        QTest::newRow("tab inside kept, ends trimmed") << "\t1\t2\t"
                                                       << "1\t2";
        QTest::newRow("empty") << ""
                               << "";
    }
    void cleansText()
    {
        QFETCH(QString, text);
        QTEST(cleanText(text), "clean");
    }

    // Outside text in a message: nothing that drives a terminal or turns
    // text around passes as it is; Hangul and ordinary text do.
    void showsOutsideTextInMessages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain and Hangul")
            << QStringLiteral("021112222 서울문고") << QStringLiteral("021112222 서울문고");
        QTest::newRow("ESC sequence") << QStringLiteral("a\x1b[2Jb") << QStringLiteral("a\\x1b[2Jb");
        QTest::newRow("line break and tab") << QStringLiteral("a\nb\tc") << QStringLiteral("a\\x0ab\\x09c");
        QTest::newRow("DEL and C1") << QString::fromUtf16(u"a\x7f\x9b") << QStringLiteral("a\\x7f\\u009b");
        QTest::newRow("right-to-left override") << QString::fromUtf16(u"ab\u202Ecd") << QStringLiteral("ab\\u202ecd");
        QTest::newRow("isolates and marks")
            << QString::fromUtf16(u"\u2066x\u2069\u200F\u061C") << QStringLiteral("\\u2066x\\u2069\\u200f\\u061c");
        QTest::newRow("zero width and BOM")
            << QString::fromUtf16(u"a\u200Bb\uFEFF") << QStringLiteral("a\\u200bb\\ufeff");
        // A backslash is not escaped, so a shown \x sequence can look like one typed by the
        // source.
        QTest::newRow("backslash stays") << QStringLiteral("c:\\faxprint") << QStringLiteral("c:\\faxprint");
    }
    void showsOutsideTextInMessages()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(shownInMessage(text), shown);
        // A whole message for a terminal keeps its line breaks; each line is shown alike.
        if (!text.contains(QLatin1Char('\n')))
            QCOMPARE(shownOnTerminal(QStringLiteral("첫 줄\n") + text), QStringLiteral("첫 줄\n") + shown);
    }

    void masksPasswords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Whatever lies between the brackets becomes four asterisks whatever its length, even when
        // empty; without a closer the rest of the text is masked and no ')' is added, and text
        // after the closer stays.
        QTest::newRow("entry") << "021112222(1234)"
                               << "021112222(****)";
        QTest::newRow("no bracket") << "021112222"
                                    << "021112222";
        QTest::newRow("not closed") << "02x(1234"
                                    << "02x(****";
        QTest::newRow("text after") << " 02(12) x"
                                    << " 02(****) x";
        QTest::newRow("empty") << "02()"
                               << "02(****)";
    }
    void masksPasswords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(maskedPassword(typed), shown);
    }

    void formatsDates_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        // Both overloads give yyyy.MM.dd, and the time of day plays no part.
        QTest::newRow("2009-09-25") << QDateTime(QDate(2009, 9, 25), QTime(0, 0)) << "2009.09.25";
        QTest::newRow("2010-03-01") << QDateTime(QDate(2010, 3, 1), QTime(12, 0)) << "2010.03.01";
        QTest::newRow("late in the day") << QDateTime(QDate(2011, 1, 5), QTime(23, 59, 59)) << "2011.01.05";
    }
    void formatsDates()
    {
        QFETCH(QDateTime, moment);
        QTEST(dateToText(moment), "text");
        QTEST(dateToText(moment.date()), "text");
    }

    void takesLeftBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("budget");
        QTest::addColumn<QString>("result");
        // Hangul takes two bytes, and a character that would pass the budget is left out whole: 가나
        // is 4 bytes, and 다 would make 6, more than 5.
        QTest::newRow("three syllables, 5") << "가나다" << 5 << "가나";
        QTest::newRow("letters then syllable, 4") << "abc가" << 4 << "abc";
        QTest::newRow("budget 0") << "abc" << 0 << "";
        QTest::newRow("exactly 14") << "가나다라마바사" << 14 << "가나다라마바사";
        QTest::newRow("14th byte is a lead byte") << "abc가나다라마바" << 14 << "abc가나다라마";
        // ABC is 3 bytes and 출판사저자 is 10, making 13; 명 would make 15, more than 14, so the result
        // stops one byte short.
        QTest::newRow("17 bytes to 13") << "ABC출판사저자명입" << 14 << "ABC출판사저자";
        QTest::newRow("short text") << "ab" << 14 << "ab";
        QTest::newRow("empty") << "" << 3 << "";
        // Syllables from the extended range also count two bytes each: 똠똠 is 4, a third would make
        // 6.
        QTest::newRow("UHC syllables count 2") << "똠똠똠" << 5 << "똠똠";
    }
    void takesLeftBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, budget);
        QTEST(leftBytes(text, budget), "result");
    }

    // The form of a fax number: what may go into a file name or a statement.
    void tellsDigitsAndDashes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        // Only ASCII digits and '-' pass, and empty text counts as passing; full-width and
        // Arabic-Indic digits are rejected.
        QTest::newRow("digits") << "0212345678" << true;
        QTest::newRow("dashes") << "02-1234-5678" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("path up") << "../x" << false;
        QTest::newRow("absolute") << "/tmp2/abs" << false;
        QTest::newRow("blank") << "0212 345" << false;
        QTest::newRow("full-width digit") << QStringLiteral("０２１") << false;
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("٠٢") << false;
        QTest::newRow("password part") << "0212345678(1234)" << false;
    }
    void tellsDigitsAndDashes()
    {
        QFETCH(QString, text);
        QTEST(isDigitsAndDashes(text), "ok");
    }

    void trimOnlyControlAndBlank()
    {
        // \x01 and \x1f are trimmed like blanks, but the blank inside is kept.
        QCOMPARE(trimText(QStringLiteral("\x01 a b \x1f")), QStringLiteral("a b"));
        QCOMPARE(trimText(QStringLiteral("\u3000a")), QStringLiteral("\u3000a")); // ideographic space is not <= 32
    }
};

QTEST_APPLESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
