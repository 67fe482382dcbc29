// The window at display scales of 100 %, 125 % and 150 % on a 1366×768
// screen: after placing itself it lies within the screen's free area, with
// the search bar and the status bar on screen, and no control of the search
// bar or the account panel cut off or overlapping another. Each scale runs
// in a child process of this test, since the scale is fixed at start.
#include "support/WindowFixture.h"

#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>

namespace {

const QString kA = QStringLiteral("021112222");
// Size in device pixels; the child's logical screen is this divided by the scale.
const QSize kScreen(1366, 768);
// Set only in the child's environment, where it both marks the process as the child and carries
// the scale, as "1.25".
const char *kScaleVariable = "FAXORDERS_CHILD_SCALE";

// The controls that show directly on `panel`, in the order they were made.
QList<QWidget *> shownControls(QWidget *panel)
{
    QList<QWidget *> out;
    // Direct children only, so controls inside a group box are checked through the box; hidden
    // controls and child windows are left out.
    for (QWidget *w : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && !w->isWindow())
            out << w;
    return out;
}

// The width a control needs to show whole: its text for buttons and captions.
QSize needed(const QWidget *w)
{
    // A widget whose layout gives no minimum hint returns an invalid size, so its size hint stands
    // in; an explicit minimum size wins where it is larger.
    const QSize hint = w->minimumSizeHint().isValid() ? w->minimumSizeHint() : w->sizeHint();
    return hint.expandedTo(w->minimumSize());
}

// Every shown control of `panel` inside it, as large as it needs, and none
// over another.
void checkPanel(QWidget *panel)
{
    const QList<QWidget *> controls = shownControls(panel);
    // An empty list would let every check below pass without testing anything.
    QVERIFY(!controls.isEmpty());
    for (QWidget *w : controls) {
        const QByteArray name = w->objectName().toUtf8();
        // Geometry is in the panel's coordinates, so it is compared with the panel's rect, not its
        // geometry.
        QVERIFY2(panel->rect().contains(w->geometry()), name);
        // Heights are the designed ones; a width below the need cuts text off.
        QVERIFY2(w->width() >= needed(w).width(), qPrintable(name + " " + QByteArray::number(w->width()) + " < "
                                                             + QByteArray::number(needed(w).width())));
    }
    // Each pair is checked once. QRect's right edge is x + width - 1, so searchButton at 449, 80
    // wide, ends at 528, and exportButton at 529 touches it without intersecting.
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(controls[i]->objectName() + " / " + controls[j]->objectName()));
}

// The controls at their designed places (a height of 0: the box's own).
void checkDesignedPlaces(QWidget *panel, const QList<std::pair<const char *, QRect>> &places)
{
    for (const auto &[name, place] : places) {
        auto *w = panel->findChild<QWidget *>(name);
        QVERIFY2(w, name);
        // For shopFilter {182, 46, 171, 0} the expected rectangle takes the box's current height,
        // so only its place and width are held to the design.
        const QRect expected(place.topLeft(), QSize(place.width(), place.height() ? place.height() : w->height()));
        QVERIFY2(w->geometry() == expected, qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                           .arg(name)
                                                           .arg(w->x())
                                                           .arg(w->y())
                                                           .arg(w->width())
                                                           .arg(w->height())));
    }
}

} // namespace

class TestWindowScale : public QObject {
    Q_OBJECT
private slots:
    void fitsAtScale_data()
    {
        QTest::addColumn<QString>("scale");
        // Strings, since the scale is handed to the child through its environment.
        QTest::newRow("100 %") << "1";
        QTest::newRow("125 %") << "1.25";
        QTest::newRow("150 %") << "1.5";
    }
    // Runs the window check below in a child at the scale of the row.
    void fitsAtScale()
    {
        // Keeps a child from starting children of its own.
        if (qEnvironmentVariableIsSet(kScaleVariable))
            QSKIP("the child runs the check itself");
        QFETCH(QString, scale);
        QTemporaryDir dir;
        const QString config = dir.filePath("screen.json");
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One screen at 96 dpi with a device pixel ratio of 1, so QT_SCALE_FACTOR is the only
        // scaling.
        file.write(QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2,
                                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(kScreen.width())
                       .arg(kScreen.height())
                       .toUtf8());
        file.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("QT_SCALE_FACTOR", scale);
        env.insert(kScaleVariable, scale);
        child.setProcessEnvironment(env);
        // Merged so a failure message carries the child's warnings as well as its results.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The same test program, running only windowFitsTheScreen.
        child.start(QCoreApplication::applicationFilePath(), {"windowFitsTheScreen"});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAll());
        // A child that could not set the screen skips, and so does this row, rather than failing.
        if (output.contains("SKIP   : TestWindowScale::windowFitsTheScreen()"))
            QSKIP(qPrintable("the screen's size cannot be set here:\n" + output));
        // A zero exit code alone is not enough; the PASS line below proves the function ran rather
        // than being skipped or not found.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains("PASS   : TestWindowScale::windowFitsTheScreen()"), qPrintable(output));
    }

    void windowFitsTheScreen()
    {
        if (!qEnvironmentVariableIsSet(kScaleVariable))
            QSKIP("runs in a child at a given scale");
        const double scale = qEnvironmentVariable(kScaleVariable).toDouble();
        QScreen *screen = QGuiApplication::primaryScreen();
        // With the scale applied, the screen's logical size is the device size divided by it: at
        // 1.25, 1366×768 becomes 1092.8×614.4, rounded by toSize to 1093×614; at 1.5 it is
        // 911×512. Any other size means the configuration file was not taken.
        if (screen->geometry().size() != (QSizeF(kScreen) / scale).toSize())
            QSKIP("the platform does not take the screen's size");
        DbConnection db(TestDb::settings());
        TestDb::reset(db);
        TestDb::addAccount(db, 1, kA, "1234");
        WindowFixture f;
        f.registerNumbers(kA + "(1234)");
        MainWindow &w = f.start();
        w.fitOnScreen();
        // Gives the platform time to apply the new geometry before frameGeometry is read.
        QTest::qWait(50);
        // The free area, not the whole screen, so the frame must keep clear of any reserved part.
        const QRect available = screen->availableGeometry();
        QVERIFY2(available.contains(w.frameGeometry()), qPrintable(QStringLiteral("window %1,%2 %3x%4 on %5x%6")
                                                                       .arg(w.frameGeometry().x())
                                                                       .arg(w.frameGeometry().y())
                                                                       .arg(w.frameGeometry().width())
                                                                       .arg(w.frameGeometry().height())
                                                                       .arg(available.width())
                                                                       .arg(available.height())));
        // The designed size holds only at 100 %; larger scales shrink the logical screen below it.
        if (scale == 1.0)
            QCOMPARE(w.size(), MainWindow::kDesignedSize);
        // The minimum size comes from the layouts and fits the screen.
        QVERIFY(available.size().expandedTo(w.minimumSize()) == available.size());

        auto *bar = w.findChild<Panel *>("searchBar");
        auto *status = w.findChild<QStatusBar *>("statusBar");
        // In window coordinates, so the bars are checked against rect() rather than geometry().
        QVERIFY(w.rect().contains(bar->geometry()));
        QVERIFY(w.rect().contains(status->geometry()));
        QVERIFY(status->isVisible());
        checkPanel(bar);
        // The pixel places are those of the design at 100 % only.
        if (scale == 1.0)
            checkDesignedPlaces(bar,
                                {
                                    {"titlePanel", {1, 1, 115, 75}},
                                    {"fromDate", {182, 16, 118, 26}},
                                    {"toDate", {326, 16, 118, 26}},
                                    {"shopFilter", {182, 46, 171, 0}},
                                    {"waitingOnlyButton", {356, 46, 88, 27}},
                                    {"searchButton", {449, 13, 80, 58}},
                                    // Side by side where the design overlapped them by a pixel: the right edges hold.
                                    {"exportButton", {529, 13, 80, 58}},
                                    {"printButton", {609, 13, 80, 58}},
                                    {"confirmButton", {689, 13, 90, 58}},
                                    {"faxChoiceBox", {784, 16, 113, 28}},
                                    {"selectWaitingButton", {784, 46, 131, 27}},
                                    {"settingsButton", {920, 13, 95, 58}},
                                });
        // Both grids keep room for a few rows.
        for (const char *grid : {"orderList", "orderLines"})
            QVERIFY2(w.findChild<DataGrid *>(grid)->height() >= 75, grid);

        // Saves only when FAXORDERS_SCREENSHOTS names a folder, for example scale-125-account.png
        // for the account panel at 125 %.
        const auto screenshot = [&](const char *what) {
            if (qEnvironmentVariableIsSet("FAXORDERS_SCREENSHOTS"))
                w.grab().save(QStringLiteral("%1/scale-%2%3.png")
                                  .arg(qEnvironmentVariable("FAXORDERS_SCREENSHOTS"))
                                  .arg(int(scale * 100))
                                  .arg(QLatin1String(what)));
        };
        screenshot("");

        // The account panel is opened through its button, so its placement is the one a user gets.
        QTest::mouseClick(w.findChild<FlatButton *>("settingsButton"), Qt::LeftButton);
        QVERIFY(answered(w));
        auto *account = w.findChild<Panel *>("accountPanel");
        QVERIFY(account->isVisible());
        QVERIFY(w.rect().contains(account->geometry()));
        checkPanel(account);
        if (scale == 1.0)
            checkDesignedPlaces(account, {
                                             {"accountTitle", {1, 1, 570, 35}},
                                             {"accountNotes", {8, 43, 550, 150}},
                                             {"registeredNumberBox", {128, 200, 217, 28}},
                                             {"addNumberButton", {351, 195, 146, 34}},
                                             {"deleteNumberButton", {497, 195, 48, 34}},
                                             {"faxNumberEdit", {157, 233, 222, 0}},
                                             {"closeAccountButton", {487, 240, 74, 89}},
                                             {"mobileEdit", {157, 261, 168, 0}},
                                             {"codeEdit", {157, 289, 60, 0}},
                                             {"requestCodeButton", {223, 289, 101, 26}},
                                             {"nameEdit", {157, 321, 222, 0}},
                                             {"saveAccountButton", {383, 321, 74, 57}},
                                             {"passwordEdit", {157, 352, 222, 0}},
                                             {"receiveMethodGroup", {157, 383, 185, 105}},
                                         });
        if (scale == 1.0)
            QCOMPARE(account->size(), QSize(572, 530));
        // Checked at every scale, unlike the panel's size above, which holds at 100 % only.
        QVERIFY(w.findChild<QWidget *>("accountNotes")->height() >= 50);
        screenshot("-account");
    }
};

QTEST_MAIN(TestWindowScale)
#include "tst_windowscale.moc"
