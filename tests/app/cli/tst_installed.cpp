// The installed layout: `cmake --install` into a temporary prefix lays out
// both programs, the PDF writer module, the desktop entry, the icon, the
// manual pages and the package's documents, and
// the installed command line prints an order sheet from there.
#include "db/DbConnection.h"
#include "support/TestDatabase.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestInstalled : public QObject {
    Q_OBJECT
private:
    // One install prefix for the whole class; it is deleted together with the test object.
    QTemporaryDir prefix_;

    QString installed(const QString &relative) const { return prefix_.filePath(relative); }

private slots:
    // Installs the build tree once into prefix_. Channels are merged so that a failure shows
    // cmake's complete output.
    void initTestCase()
    {
        QVERIFY(prefix_.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(CMAKE_COMMAND),
                      {"--install", QStringLiteral(FAXORDERS_BINARY_DIR), "--prefix", prefix_.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    }

    void laysOutWhatTheClientNeeds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("client") << "bin/faxorders";
        QTest::newRow("command line") << "bin/faxorders-cli";
        QTest::newRow("desktop entry") << "share/applications/faxorders.desktop";
        QTest::newRow("icon") << "share/icons/hicolor/scalable/apps/faxorders.svg";
        QTest::newRow("manual page, command line") << "share/man/man1/faxorders-cli.1.gz";
        QTest::newRow("manual page, window") << "share/man/man1/faxorders.1.gz";
        QTest::newRow("copyright") << "share/doc/faxorders/copyright";
        QTest::newRow("changelog") << "share/doc/faxorders/changelog.gz";
    }
    void laysOutWhatTheClientNeeds()
    {
        QFETCH(QString, file);
        QVERIFY2(QFileInfo::exists(installed(file)), qPrintable(file));
    }

    void pdfWriterModuleIsInTheLibraryFolderOnly()
    {
        QStringList modules;
        // Searches the whole prefix for faxorders_pdfwriter*. Exactly one file must match, under a
        // faxorders folder and not in bin.
        QDirIterator it(prefix_.path(), {"faxorders_pdfwriter*"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            modules << QDir(prefix_.path()).relativeFilePath(it.next());
        QCOMPARE(modules.size(), 1);
        QVERIFY2(modules.first().contains(QStringLiteral("/faxorders/")), qPrintable(modules.first()));
        QVERIFY(!modules.first().startsWith(QStringLiteral("bin/")));
    }

    void installedCommandLinePrintsPdf()
    {
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        TestDb::Line line;
        line.jdate = QDate::currentDate().toString("yyyy.MM.dd");
        TestDb::addLine(db, line);
        // The account uses the line's own fax number, so "(1234)" below is its password.
        TestDb::addAccount(db, 1, line.jktel, "1234");

        // The PDF is written inside the prefix, so it is removed with it.
        const QString pdf = prefix_.filePath("order.pdf");
        QProcess cli;
        cli.start(installed("bin/faxorders-cli"),
                  {"print", "--fax", line.jktel + "(1234)", "--order", line.jpno, "--pdf", pdf});
        QVERIFY(cli.waitForFinished(60000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

        // poppler reads it as a one-page document.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        QCOMPARE(info.exitCode(), 0);
        // The regex requires 1 followed by a newline, so a count such as 10 fails.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
    }
};

QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
