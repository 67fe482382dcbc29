// A sound file that cannot be played is reported, once, on the window's thread.
#include "widgets/SoundFile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestSoundFile : public QObject {
    Q_OBJECT
private slots:
    void unplayableFileIsReportedOnce_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a sound") << QByteArray("this is text, not a sound\n");
        QTest::newRow("empty") << QByteArray("");
    }
    void unplayableFileIsReportedOnce()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.path() + "/-chime.wav"; // a name like an option
        if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        int failures = 0;
        playSoundFile(path, [&failures] { ++failures; });
        QCOMPARE(failures, 0); // never at once: the caller goes on first
        QTRY_COMPARE_WITH_TIMEOUT(failures, 1, 10000);
        QTest::qWait(200);
        QCOMPARE(failures, 1);
    }
};

QTEST_MAIN(TestSoundFile)
#include "tst_soundfile.moc"
