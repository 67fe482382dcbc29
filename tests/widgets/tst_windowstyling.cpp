// The styling pass by exact kind and style role; centring; the busy
// indicator; the cursor; the message-pumping wait.
#include "AppError.h"
#include "support/RecordingInteraction.h"
#include "widgets/BusyIndicator.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/Panel.h"
#include "widgets/WindowOperations.h"
#include "widgets/WindowStyling.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QSlider>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// StyleRole must be a registered metatype to serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(StyleRole)

namespace {

// Adds nothing to QLabel; it shows that the styling pass matches kinds exactly rather than through
// inheritance.
class DerivedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

// The object name set here is what a failure message reports; the default role of None leaves the
// control with no role property at all.
template<class T> T *child(QWidget *parent, const char *name, StyleRole role = StyleRole::None)
{
    T *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    setStyleRole(w, role);
    return w;
}

} // namespace

class TestWindowStyling : public QObject {
    Q_OBJECT
private slots:
    // One pass over the whole tree sets the window background and the fonts of a panel and of the
    // label and edit nested inside it.
    void fontsBackgroundAndExactKinds()
    {
        QWidget window;
        auto *panel = child<Panel>(&window, "bar");
        auto *label = child<QLabel>(panel, "caption");
        label->setFont(QFont(QStringLiteral("굴림"), 12));
        auto *editBox = child<QLineEdit>(panel, "edit1");
        auto *derived = child<DerivedLabel>(&window, "derived");
        derived->setFont(QFont(QStringLiteral("굴림"), 12));
        styleWindow(&window);
        QCOMPARE(window.palette().color(QPalette::Window), QColor(246, 250, 253));
        QCOMPARE(label->font().family(), HouseStyle::fontName());
        QCOMPARE(label->font().pointSize(), 12); // only the name changes
        QCOMPARE(editBox->font().family(), HouseStyle::fontName());
        QCOMPARE(panel->font().family(), HouseStyle::fontName());
        // A derived kind matches no rule: it keeps its own font.
        QCOMPARE(derived->font().family(), QStringLiteral("굴림"));
    }

    // Each role selects one face colour; the bold font, white text and border, pressed and focused
    // colours and cursor checked below are the same for all three.
    void flatButtonsByRole_data()
    {
        QTest::addColumn<StyleRole>("role");
        QTest::addColumn<QColor>("face");
        QTest::newRow("main: blue") << StyleRole::MainCommand << QColor(45, 143, 213);
        QTest::newRow("export: green") << StyleRole::ExportCommand << QColor(42, 170, 31);
        QTest::newRow("secondary: grey") << StyleRole::SecondaryCommand << QColor(106, 111, 116);
    }
    void flatButtonsByRole()
    {
        QFETCH(StyleRole, role);
        QWidget window;
        auto *button = child<FlatButton>(&window, "b", role);
        styleWindow(&window);
        // QTEST compares against the "face" column of the current row, looked up by name.
        QTEST(button->color(), "face");
        QVERIFY(button->font().bold());
        QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::white));
        QCOMPARE(button->colorBorder(), QColor(Qt::white));
        QCOMPARE(button->colorDown(), QColor(55, 64, 71));
        QCOMPARE(button->colorFocused(), QColor(127, 139, 147));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }

    // The role survives as a name on the control, and a name that is no
    // role (or a role of another kind of control) selects no colours.
    void roleIsKeptByName()
    {
        QWidget window;
        auto *button = child<FlatButton>(&window, "b", StyleRole::ExportCommand);
        // The role is kept as a camel-case string property, and styleRoleOf reads it back into the
        // enum.
        QCOMPARE(button->property("styleRole").toString(), QStringLiteral("exportCommand"));
        QCOMPARE(styleRoleOf(button), StyleRole::ExportCommand);
        auto *unknown = child<FlatButton>(&window, "unknown");
        // A hand-set string that names no role: styleRoleOf gives None, and the pass leaves the
        // colour as the button was built.
        unknown->setProperty("styleRole", QStringLiteral("navyCommand"));
        // OrderListGrid belongs to grids, so on a button it selects no colours either; both
        // buttons are compared with the built colour of `unknown`.
        auto *gridRole = child<FlatButton>(&window, "gridRole", StyleRole::OrderListGrid);
        const QColor before = unknown->color();
        styleWindow(&window);
        QCOMPARE(styleRoleOf(unknown), StyleRole::None);
        QCOMPARE(unknown->color(), before);
        QCOMPARE(gridRole->color(), before);
        // Setting None removes the property rather than storing an empty string.
        setStyleRole(button, StyleRole::None);
        QVERIFY(!button->property("styleRole").isValid());
    }

    // Without a role, the colour and the non-bold font stay as built, but the pointing-hand cursor
    // is still set, just as for buttons with a role.
    void flatButtonWithoutRoleKeepsItsColours()
    {
        QWidget window;
        auto *button = child<FlatButton>(&window, "b");
        const QColor before = button->color();
        styleWindow(&window);
        QCOMPARE(button->color(), before);
        QVERIFY(!button->font().bold());
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }

    // Panels get the house font and keep their own bevels, border and colour.
    void panelsKeepTheirLook()
    {
        QWidget window;
        auto *panel = child<Panel>(&window, "topBar");
        panel->setColor(QColor(1, 91, 193));
        styleWindow(&window);
        QCOMPARE(panel->font().family(), HouseStyle::fontName());
        QCOMPARE(int(panel->bevelOuter()), int(Panel::Bevel::Raised));
        QCOMPARE(int(panel->bevelInner()), int(Panel::Bevel::None));
        QVERIFY(!panel->singleBorder());
        QCOMPARE(panel->color(), QColor(1, 91, 193));
    }

    // Two grids with roles and one without; the role-less grid gets its own row height and font
    // first, so that any change made by the pass would show.
    void gridsByRole()
    {
        QWidget window;
        auto *list = child<DataGrid>(&window, "orderList", StyleRole::OrderListGrid);
        list->setColumns({{"jdate", "날짜", 92}});
        auto *detail = child<DataGrid>(&window, "orderLines", StyleRole::OrderLinesGrid);
        detail->setColumns({{"jisbn", "바코드", 111}});
        auto *plain = child<DataGrid>(&window, "plain");
        plain->setColumns({{"x", "X", 50}});
        plain->setRowHeight(18);
        plain->setFont(QFont(QStringLiteral("굴림"), 9));
        // A copy taken before the pass, since the grid's font afterwards is the thing under test.
        const QFont plainFont = plain->font();
        styleWindow(&window);

        // Title colours differ per role; the loop below checks the settings both roles share.
        QCOMPARE(list->titleBackground(), QColor(226, 239, 249));
        QCOMPARE(list->titleText(), QColor(1, 57, 118));
        QVERIFY(list->titleBold());
        QCOMPARE(detail->titleBackground(), QColor(237, 247, 223));
        for (DataGrid *g : {list, detail}) {
            QCOMPARE(g->font().pointSize(), 11);
            QCOMPARE(g->font().family(), HouseStyle::fontName());
            QCOMPARE(g->rowHeight(), 25);
            QCOMPARE(g->titleHeight(), 25);
            QCOMPARE(g->footerColor(), QColor(0, 0, 255));
            // testFlags passes only when all four options are set; other options may be set too.
            QVERIFY(g->options().testFlags(DataGrid::DialogFind | DataGrid::RowHighlight | DataGrid::ColumnResize
                                           | DataGrid::ColumnMove));
        }
        // No grid role: not styled at all, and its insides are not styled either.
        QCOMPARE(plain->rowHeight(), 18);
        // An invalid colour means no title background was ever assigned.
        QVERIFY(!plain->titleBackground().isValid());
        QCOMPARE(plain->font(), plainFont);
        QCOMPARE(plain->view()->font(), plainFont);
    }

    void failureNamesTheControlAndStopsThePass()
    {
        RecordingInteraction messages;
        // The rule table is global, so a rule that always throws for QSlider is added for this
        // test alone, and the scope guard removes it even when a check fails and returns early.
        styleRules().insert("QSlider", [](QWidget *, QString &) { throw AppError("broken"); });
        auto restore = qScopeGuard([] { styleRules().remove("QSlider"); });
        QWidget window;
        auto *before = child<QLabel>(&window, "before");
        child<QSlider>(&window, "sliderX");
        auto *after = child<QLabel>(&window, "after");
        after->setFont(QFont(QStringLiteral("굴림")));
        // Children are styled in order: the label before the slider gets the house font, the error
        // is reported once and names the slider, and the label after it keeps 굴림 because the pass
        // stops there.
        styleWindow(&window, messages);
        QCOMPARE(messages.errors.size(), 1);
        QVERIFY2(messages.errors.first().contains("sliderX"), qPrintable(messages.errors.first()));
        QCOMPARE(before->font().family(), HouseStyle::fontName());
        QCOMPARE(after->font().family(), QStringLiteral("굴림"));
    }

    void centreUsesTheOuterSize()
    {
        QWidget window;
        window.resize(1028, 713);
        auto *panel = new QWidget(&window);
        panel->resize(572, 530);
        auto *other = new QWidget(&window);
        other->resize(265, 110);
        // A null entry in the list is passed over, and the control after it is still centred.
        centerControls(&window, {panel, nullptr, other});
        const QSize outer = window.frameGeometry().size();
        // Centring uses the frame size, borders and title bar included; if the frame added
        // nothing, the panel would sit at 1028/2 - 286 = 228 and 713/2 - 265 = 91.
        QCOMPARE(panel->pos(), QPoint(outer.width() / 2 - 286, outer.height() / 2 - 265));
        QCOMPARE(other->pos(), QPoint(outer.width() / 2 - 132, outer.height() / 2 - 55));
    }

    void busyIndicatorShowsAndHides()
    {
        QWidget window;
        auto *panel = new QWidget(&window);
        auto *animation = new QLabel(panel);
        panel->hide();
        // An empty file name is also what the next test's guard restores; with it, showBusy
        // attaches a running movie.
        BusyIndicator::setAnimationFile({});
        showBusy(panel, animation, true);
        QVERIFY(!panel->isHidden());
        QVERIFY(animation->movie());
        QCOMPARE(animation->movie()->state(), QMovie::Running);
        QVERIFY(!isCursorHidden());
        // Hiding stops the movie and rewinds it to frame 0, so the next show starts from the first
        // frame.
        hideBusy(panel, animation, false);
        QVERIFY(panel->isHidden());
        QCOMPARE(animation->movie()->state(), QMovie::NotRunning);
        QCOMPARE(animation->movie()->currentFrameNumber(), 0);
        QVERIFY(!isCursorHidden());
    }

    void unreadableAnimationHidesThePanelAndSaysSo()
    {
        QWidget window;
        auto *panel = new QWidget(&window);
        auto *animation = new QLabel(panel);
        // A file that cannot be read makes showBusy throw an AppError that names the file; the
        // guard clears the setting so later tests see the default again.
        BusyIndicator::setAnimationFile("/nonexistent/velm_loader.gif");
        auto restore = qScopeGuard([] { BusyIndicator::setAnimationFile({}); });
        try {
            showBusy(panel, animation, true);
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY(e.message().contains("velm_loader.gif"));
        }
        // Even after the throw, the panel is left hidden rather than shown empty.
        QVERIFY(panel->isHidden());
    }

    void cursorVisibilityIsForcedWhateverCameBefore()
    {
        // Hides are not counted: one show after three hides makes the cursor visible and leaves no
        // override cursor, and a second show changes nothing.
        setCursorVisible(false);
        setCursorVisible(false);
        setCursorVisible(false);
        QVERIFY(isCursorHidden());
        setCursorVisible(true);
        QVERIFY(!isCursorHidden());
        QVERIFY(!QGuiApplication::overrideCursor());
        setCursorVisible(true);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void waitKeepsEventsFlowing()
    {
        bool fired = false;
        // This timer is due after 100 ms, inside the 500 ms wait, so it fires only if
        // waitWithMessages keeps handling events instead of blocking.
        QTimer::singleShot(100, [&] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        waitWithMessages(500);
        QVERIFY(clock.elapsed() > 500);
        QVERIFY(clock.elapsed() < 1500);
        QVERIFY(fired);
    }
};

QTEST_MAIN(TestWindowStyling)
#include "tst_windowstyling.moc"
