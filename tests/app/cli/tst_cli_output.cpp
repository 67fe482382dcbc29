// faxorders-cli export and print against the real file system: hostile fax
// numbers, targets that are not files, links, a missing order, a read-only
// folder, a full disk, an order past the sheet's row limit. A failure keeps
// the earlier file and writes nothing outside the named path.
#include "db/DbConnection.h"
#include "support/TempSettings.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Result of one CLI run. exitCode stays -1 if the process did not finish within the wait, so a
// hang fails every exit-code comparison.
struct Run {
    int exitCode = -1;
    QString error;
    QByteArray out;
};

// Runs the CLI and returns its exit code, trimmed standard error and raw standard output. Output
// stays bytes because export and print with "-" write whole files there. A non-empty wrapper is a
// shell command that must start the CLI itself: it gets the CLI's path and arguments as its
// positional parameters.
Run cli(const QStringList &args, const QString &exportFolder = {}, const QString &wrapper = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no folder given, the variable keeps whatever value the test's own environment has.
    if (!exportFolder.isEmpty())
        env.insert("FAXORDERS_EXPORT_FOLDER", exportFolder);
    p.setProcessEnvironment(env);
    if (wrapper.isEmpty()) {
        p.start(QStringLiteral(FAXORDERS_CLI_PATH), args);
    } else {
        // sh -c WRAPPER sh CLI ARGS...: the wrapper runs "$@" where it likes.
        p.start("sh", QStringList{"-c", wrapper, "sh", QStringLiteral(FAXORDERS_CLI_PATH)} + args);
    }
    Run r;
    // The two-minute limit also covers the wrapped runs, which set up mounts or fill a disk before
    // the CLI starts.
    if (!p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitCode();
    r.error = QString::fromUtf8(p.readAllStandardError()).trimmed();
    r.out = p.readAllStandardOutput();
    return r;
}

// Gives empty bytes when the file cannot be opened, so a missing file and an empty file compare
// the same.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates or truncates path and writes bytes to it. A failed open is recorded as a test failure.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every entry under a folder, recursively.
QStringList entries(const QString &folder)
{
    // Each entry is relative to folder and keeps its leading '/', e.g. "/link". Hidden and System
    // also list dotfiles, FIFOs, devices and dangling links. A missing or empty folder gives an
    // empty list.
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next().mid(folder.size());
    // Sorted so that listings compare whatever order the walk found them in.
    out.sort();
    return out;
}

// Root passes permission checks. So the read-only test must use a read-only mount for root, and
// only root can mount a small disk for the full-disk test.
bool isRoot()
{
    return geteuid() == 0;
}

} // namespace

class TestCliOutput : public QObject {
    Q_OBJECT
private:
    // This machine has the order's fax number registered with its account's password.
    TempSettings registered_;

private slots:
    // Runs once for the whole class. It adds one account, its registered number, a shop and one
    // default line, which the tests export or print as order 000001.
    void initTestCase()
    {
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        TestDb::addAccount(db, 1, "021112222", "1234");
        // The settings live in a member, so the number stays registered for every test in the
        // class.
        registered_.writeRaw("[General]\nfax_client_no=\"021112222(1234)\"\n");
        TestDb::addShop(db, "00001", "서울문고");
        TestDb::Line l;
        TestDb::addLine(db, l);
    }

    // A fax number that is not digits and '-' names no file: refused before anything is written.
    void hostileFaxNumbersAreRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("fax");
        for (const char *command : {"export", "print"}) {
            QTest::addRow("%s up", command) << command << "../x";
            QTest::addRow("%s absolute", command) << command << "/../../tmp2/abs";
            QTest::addRow("%s letters", command) << command << "02a";
            QTest::addRow("%s blank", command) << command << "02 111";
        }
    }
    void hostileFaxNumbersAreRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, fax);
        QTemporaryDir root;
        // The folder is not created beforehand. An empty listing of root afterwards also shows the
        // CLI made neither this folder nor its parent.
        const QString folder = root.path() + "/exports/faxprint";
        // Export gets no --out here, so its target would be built from the fax number inside the
        // export folder.
        QStringList args{command, "--fax", fax, "--order", "000001"};
        if (command == "print")
            args << "--pdf" << folder + "/o.pdf";
        const Run r = cli(args, folder);
        // Exit 2 means the input was refused.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.error.contains("팩스번호"), qPrintable(r.error));
        QCOMPARE(entries(root.path()), QStringList());
        // "/../../tmp2/abs" resolves to /tmp2/abs. This checks the number was never used as an
        // absolute path.
        QVERIFY(!QFileInfo::exists("/tmp2"));
    }

    // Targets that are not regular files are refused and left as they were.
    void targetsThatAreNotFilesAreRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("kind");
        for (const char *command : {"export", "print"})
            for (const char *kind : {"device", "fifo", "folder", "link to a device", "link to a FIFO",
                                     "link to a folder", "link to nothing"})
                QTest::addRow("%s %s", command, kind) << command << kind;
    }
    void targetsThatAreNotFilesAreRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString target = dir.path() + "/target";
        // Links are made here, never at a system's own (/dev/stdout is one).
        const QString link = dir.path() + "/link";
        // Every link points at target, except the device case, which points at /dev/null. For
        // "link to nothing" target is never created, so the link dangles.
        const QString pointed = kind == "link to a device" ? "/dev/null" : target;
        // The plain device case names /dev/null itself rather than making a device.
        if (kind == "device")
            target = "/dev/null";
        else if (kind.endsWith("FIFO") || kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        else if (kind.endsWith("folder"))
            QVERIFY(QDir().mkdir(target));
        if (kind.startsWith("link"))
            QVERIFY(QFile::link(pointed, link));
        const QString given = kind.startsWith("link") ? link : target;
        // No export folder is set, so the --out or --pdf path is the only target.
        const Run r =
            cli({command, "--fax", "021112222", "--order", "000001", command == "print" ? "--pdf" : "--out", given});
        QCOMPARE(r.exitCode, 2);
        // The message must name the path as the user gave it, which is the link for link kinds.
        QVERIFY2(r.error.contains(given), qPrintable(r.error));
        QVERIFY(r.out.isEmpty());
        struct stat st { };
        if (kind.startsWith("link")) {
            // The link still points where it did, so the CLI neither replaced nor removed it.
            QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(pointed).absoluteFilePath());
            if (kind == "link to nothing")
                QVERIFY(!QFileInfo::exists(target));
        }
        // lstat checks the object behind the target: pointed for a live link, target otherwise.
        // Only "link to nothing" expects -1, because its target must still be absent.
        QCOMPARE(
            lstat(
                QFile::encodeName(kind.startsWith("link") && kind != "link to nothing" ? pointed : target).constData(),
                &st),
            kind == "link to nothing" ? -1 : 0);
        if (kind.endsWith("device"))
            QVERIFY(S_ISCHR(st.st_mode));
        else if (kind.endsWith("FIFO") || kind == "fifo")
            QVERIFY(S_ISFIFO(st.st_mode));
        else if (kind.endsWith("folder"))
            QVERIFY(S_ISDIR(st.st_mode));
        QStringList left;
        // Worked listings: "link to a folder" gives {"/link", "/target"}. "link to a device" gives
        // {"/link"}, because /dev/null lies outside dir. "device" gives {}.
        if (kind != "device" && kind != "link to a device" && kind != "link to nothing")
            left << "/target";
        if (kind.startsWith("link"))
            left.prepend("/link");
        QCOMPARE(entries(dir.path()), left);
    }

    // "-" writes to standard output: the file alone, nothing else on it, and
    // an independent reader takes it whole.
    void standardOutput_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("export --out -") << "export";
        QTest::newRow("print --pdf -") << "print";
    }
    void standardOutput()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        // The export folder is set, so its empty listing shows nothing was written there as well.
        const Run r =
            cli({command, "--fax", "021112222", "--order", "000001", command == "print" ? "--pdf" : "--out", "-"},
                dir.path());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.error, QString());
        QCOMPARE(entries(dir.path()), QStringList());
        // "-" is relative to the test's working directory; no file by that name may appear there.
        QVERIFY(!QFileInfo::exists("-"));
        const QString copy = dir.path() + "/copy";
        // The captured bytes go into a file so that a separate reader parses them as a whole
        // document.
        writeFile(copy, r.out);
        QProcess reader;
        if (command == "print")
            reader.start("pdfinfo", {copy});
        else
            reader.start("/usr/bin/python3",
                         {qEnvironmentVariable("FAXORDERS_SOURCE_DIR") + "/tests/core/output/read_xls.py", copy});
        QVERIFY(reader.waitForFinished(60000));
        QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
        const QByteArray read = reader.readAllStandardOutput();
        // pdfinfo must report a page count. The workbook reader's output must contain a value from
        // order 000001.
        QVERIFY2(read.contains(command == "print" ? QByteArray("Pages:") : QByteArray("9788932917245")),
                 read.constData());
    }

    // An empty file name is refused as input, before anything is read or written.
    void emptyTargetIsRefused_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("export --out ''") << "--out";
        QTest::newRow("print --pdf ''") << "--pdf";
    }
    void emptyTargetIsRefused()
    {
        QFETCH(QString, option);
        QTemporaryDir dir;
        const Run r =
            cli({option == "--out" ? "export" : "print", "--fax", "021112222", "--order", "000001", option, ""},
                dir.path());
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.error.contains(option), qPrintable(r.error));
        // Qt's file-engine warning and its empty-name text must not appear. This shows the name
        // was refused before any file was opened.
        QVERIFY(!r.error.contains("QFSFileEngine") && !r.error.contains("Empty filename"));
        QCOMPARE(entries(dir.path()), QStringList());
    }

    // A link at the target is replaced; the file it points to is never written.
    void linkIsReplacedNotFollowed_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("export") << "export";
        QTest::newRow("print") << "print";
    }
    void linkIsReplacedNotFollowed()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        // elsewhere lies outside the export folder, so writing through the link would change it.
        const QString folder = dir.path() + "/faxprint", elsewhere = dir.path() + "/elsewhere";
        QVERIFY(QDir().mkpath(folder));
        writeFile(elsewhere, "keep me");
        // Export without --out writes the fax number's workbook into the export folder, here
        // 021112222.xls.
        const QString target = folder + (command == "export" ? "/021112222.xls" : "/o.pdf");
        QVERIFY(QFile::link(elsewhere, target));
        QStringList args{command, "--fax", "021112222", "--order", "000001"};
        if (command == "print")
            args << "--pdf" << target;
        const Run r = cli(args, folder);
        QCOMPARE(r.exitCode, 0);
        // The link's old destination still holds its own bytes.
        QCOMPARE(contents(elsewhere), QByteArray("keep me"));
        QVERIFY(!QFileInfo(target).isSymLink());
        // Besides no longer being a link, the target now has the size of a real output file.
        QVERIFY(QFileInfo(target).size() > 1000);
        // Only the target remains in the folder, so no temporary file was left beside it.
        QCOMPARE(entries(folder), QStringList{target.mid(folder.size())});
    }

    // No such order: refused, and the fax number's earlier workbook stays.
    void missingOrderWritesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("export") << "export";
        QTest::newRow("print") << "print";
    }
    void missingOrderWritesNothing()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        const QString target = dir.path() + (command == "export" ? "/021112222.xls" : "/o.pdf");
        // An earlier file sits at the target; a refused run must leave it unchanged.
        writeFile(target, "earlier");
        QStringList args{command, "--fax", "021112222", "--order", "999999"};
        if (command == "print")
            args << "--pdf" << target;
        const Run r = cli(args, dir.path());
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.error.contains("999999"), qPrintable(r.error));
        QCOMPARE(contents(target), QByteArray("earlier"));
        // Only the earlier file is in the folder, so nothing was half-written beside it.
        QCOMPARE(entries(dir.path()), QStringList{target.mid(dir.path().size())});
    }

    // A folder the user may not write: exit 1, the cause named, the earlier file kept.
    void readOnlyFolderKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("export") << "export";
        QTest::newRow("print") << "print";
    }
    void readOnlyFolderKeepsTheEarlierFile()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        // The target is passed explicitly, so no export folder is set.
        const QString target = dir.path() + "/out";
        writeFile(target, "earlier");
        const QStringList args{
            command, "--fax", "021112222", "--order", "000001", command == "print" ? "--pdf" : "--out", target};
        Run r;
        if (isRoot()) {
            // Root writes into any folder: a read-only mount of it instead.
            if (QStandardPaths::findExecutable("unshare").isEmpty())
                QSKIP("a read-only folder for root needs unshare");
            // The outer sh passes the CLI and its arguments on, and the inner sh -c receives them
            // so that "$0" is the CLI. dir is bind-mounted onto itself and remounted read-only, so
            // even root's write fails. This happens only inside unshare's private mount namespace.
            r = cli(args, {},
                    QStringLiteral("unshare -m sh -c 'mount --bind %1 %1 && mount -o remount,ro,bind %1 && "
                                   "\"$0\" \"$@\"' \"$@\"")
                        .arg(dir.path()));
            // The message must give the read-only file system as the cause; the other branch
            // expects a permission cause.
            QVERIFY2(r.error.contains("읽기 전용"), qPrintable(r.error));
        } else {
            // The owner keeps read and search rights, so the earlier file stays readable, but no
            // entry can be created in the folder.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
            // Write permission is restored however the test ends, so QTemporaryDir can delete the
            // folder.
            auto restore = qScopeGuard(
                [&] { QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
            r = cli(args);
            QVERIFY2(r.error.contains("권한"), qPrintable(r.error));
        }
        // Exit 1 means a failure while writing, as opposed to 2 for refused input.
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(contents(target), QByteArray("earlier"));
        // The only entry is the earlier file, so no temporary file survived.
        QCOMPARE(entries(dir.path()), QStringList{"/out"});
    }

    // A real full disk: a small tmpfs in a private mount namespace, as root.
    void fullDiskKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("export") << "export";
        QTest::newRow("print") << "print";
    }
    void fullDiskKeepsTheEarlierFile()
    {
        if (!isRoot() || QStandardPaths::findExecutable("unshare").isEmpty())
            QSKIP("a full disk needs root and unshare");
        QFETCH(QString, command);
        QTemporaryDir dir;
        const QString mnt = dir.path() + "/disk", target = mnt + "/out";
        QVERIFY(QDir().mkpath(mnt));
        // Mount, put an earlier file, fill the rest, then run; report the earlier file after.
        const QString wrapper =
            QStringLiteral("unshare -m sh -c 'mount -t tmpfs -o size=256k tmpfs %1 && echo earlier > %2 && "
                           "(dd if=/dev/zero of=%1/fill bs=4k 2>/dev/null; true) && \"$0\" \"$@\"; rc=$?; "
                           "cat %2 >&2; ls -A %1 >&2; exit $rc' \"$@\"")
                .arg(mnt, target);
        // The tmpfs exists only inside unshare's namespace and disappears with it. So the wrapper
        // prints the target's contents and the listing to standard error before exiting with the
        // CLI's code. dd fails once the 256k are used, and "; true" keeps the chain going so the
        // CLI still runs.
        const Run r =
            cli({command, "--fax", "021112222", "--order", "000001", command == "print" ? "--pdf" : "--out", target},
                {}, wrapper);
        // Running out of space is a write failure, so the exit code is 1.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.error.contains("디스크 공간이 부족합니다"), qPrintable(r.error));
        // The earlier file as it was, and no temporary file left beside it.
        QVERIFY2(r.error.endsWith("earlier\nfill\nout"), qPrintable(r.error));
    }

    // More lines than a sheet holds: refused with a message, nothing written.
    void orderPastTheRowLimitIsRefused()
    {
        // Inserts 65,530 lines for order 000009, one per row of the sequence table seq_1_to_65530.
        TestDb::adminSql("insert into jufax (jdate,jtime,jpno,jktel,jkcode,jkfcode,jkfname,jdname,jqnty,jcname,"
                         "jsucost,jbigo,jisbn,jend) select '2009.09.25','10:00','000009','021112222','00001','00001',"
                         "'x',concat('t',seq),'1','p','1','','1','6' from seq_1_to_65530");
        // Deletes those lines however the test ends, so they do not stay in the shared database.
        auto cleanup = qScopeGuard([] { TestDb::adminSql("delete from jufax where jpno='000009'"); });
        QTemporaryDir dir;
        const Run r = cli({"export", "--fax", "021112222", "--order", "000009"}, dir.path());
        QCOMPARE(r.exitCode, 2);
        // The message must state the limit as "65,536".
        QVERIFY2(r.error.contains("65,536"), qPrintable(r.error));
        QCOMPARE(entries(dir.path()), QStringList());
    }
};

// Runs the slots in order under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCliOutput)
#include "tst_cli_output.moc"
