/*
 * Checks the CP949 codec through encode, decode, byteLength, canEncode and charBytes: every modern
 * Hangul syllable round trips, fixed texts map to known bytes, unencodable characters become '?'
 * with ok set false, and malformed bytes decode by one fixed rule. Every case can be compared with
 * what encode and decode return, and in knownBytes with byteLength as well.
 */
#include "text/Cp949Codec.h"

#include <QtTest>

class TestCp949Codec : public QObject {
    Q_OBJECT
private slots:
    void everyHangulSyllableRoundTrips()
    {
        // All 11,172 modern syllables, not only the 2,350 of EUC-KR.
        QString all;
        // U+AC00 to U+D7A3 inclusive is 11,172 code points; each must encode to two bytes, and the
        // absence of '?' shows that none fell back.
        for (char16_t c = 0xAC00; c <= 0xD7A3; ++c)
            all += QChar(c);
        QCOMPARE(all.size(), 11172);
        bool ok = false;
        const QByteArray bytes = Cp949::encode(all, &ok);
        QVERIFY(ok);
        QCOMPARE(bytes.size(), 2 * 11172);
        QCOMPARE(Cp949::decode(bytes), all);
        QVERIFY(!bytes.contains('?'));
    }

    void knownBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QStringLiteral("AZ az 09") << QByteArray("AZ az 09");
        QTest::newRow("ga (EUC-KR)") << QStringLiteral("가") << QByteArray("\xB0\xA1");
        QTest::newRow("hing (last EUC-KR)") << QStringLiteral("힝") << QByteArray("\xC8\xFE");
        QTest::newRow("ttom (UHC extension)") << QStringLiteral("똠") << QByteArray("\x8C\x63");
        QTest::newRow("gag (first extension)") << QStringLiteral("갂") << QByteArray("\x81\x41");
        // The backslash byte must decode back to a backslash, not to another sign.
        QTest::newRow("backslash stays") << QStringLiteral("a\\b") << QByteArray("a\\b");
        QTest::newRow("hanja") << QStringLiteral("漢") << QByteArray("\xF9\xD3");
    }
    void knownBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Cp949::encode(text), bytes);
        QCOMPARE(Cp949::decode(bytes), text);
        // byteLength must agree with the size of the actual encoding.
        QCOMPARE(Cp949::byteLength(text), bytes.size());
    }

    void unencodableBecomesQuestionMarkAndIsReported()
    {
        bool ok = true;
        // The emoji is two UTF-16 units but becomes a single '?', and ok turns false; charBytes
        // reports 1 for it, matching that one byte.
        QCOMPARE(Cp949::encode(QStringLiteral("a😀b"), &ok), QByteArray("a?b"));
        QVERIFY(!ok);
        QVERIFY(!Cp949::canEncode(QStringLiteral("ệ")));
        QVERIFY(Cp949::canEncode(QStringLiteral("똠방각하 Books 123")));
        QCOMPARE(Cp949::charBytes(U'😀'), 1);
        QCOMPARE(Cp949::charBytes(U'각'), 2);
    }

    void malformedBytesDecodeWithoutCrash()
    {
        // The text ends on a lead byte with no trail byte; only the leading 'A' and the absence of
        // a crash are required.
        QString text = Cp949::decode(QByteArray("A\xB0"));
        QVERIFY(text.startsWith(u'A'));
        QVERIFY(text.size() >= 1);
        QVERIFY(Cp949::decode(QByteArray()).isEmpty());
    }

    // One rule for bytes that are not text, whichever system converts: an
    // unassigned pair is one U+FFFD; a lead byte before a byte that cannot
    // trail is U+FFFD and that byte is read on its own.
    void malformedBytesFollowOneRule_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString bad(QChar::ReplacementCharacter);
        QTest::newRow("unassigned pair") << QByteArray("a\x81\x5B"
                                                       "b")
                                         << "a" + bad + "b";
        QTest::newRow("lead before DEL") << QByteArray("\x81\x7F") << bad + QChar(0x7F);
        QTest::newRow("lead before blank") << QByteArray("\xB0 x") << bad + " x";
        QTest::newRow("lead at the end") << QByteArray("\xB0\xA1\xB0") << QStringLiteral("가") + bad;
        // The first byte becomes U+FFFD, and 0xFF, read on its own, decodes as the single-0xFF row
        // shows.
        QTest::newRow("lead before 0xFF") << QByteArray("\x81\xFF") << bad + QChar(0xF8F7);
        QTest::newRow("single 0x80") << QByteArray("\x80"
                                                   "A")
                                     << QString(QChar(0x80)) + "A";
        QTest::newRow("single 0xFF") << QByteArray("\xFF"
                                                   "A")
                                     << QString(QChar(0xF8F7)) + "A";
    }
    void malformedBytesFollowOneRule()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Cp949::decode(bytes), text);
    }

    void byteOrderMarkWritesNothing()
    {
        bool ok = true;
        // The byte order mark produces no byte, yet ok still turns false.
        QCOMPARE(Cp949::encode(QStringLiteral("a\uFEFF가"), &ok), QByteArray("a\xB0\xA1"));
        QVERIFY(!ok);
    }
};

QTEST_APPLESS_MAIN(TestCp949Codec)
#include "tst_cp949codec.moc"
