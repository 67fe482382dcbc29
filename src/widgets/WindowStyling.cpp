#include "WindowStyling.h"

#include "widgets/DataGrid.h"
#include "widgets/GridModel.h"
#include "widgets/FlatButton.h"
#include "widgets/Panel.h"
#include "widgets/Guarded.h"
#include "widgets/Interaction.h"
#include "widgets/InputMode.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableView>

namespace HouseStyle {

int tagOf(const QWidget *widget)
{
    return widget->property("Tag").toInt();
}

QColor flatButtonFace(int tag)
{
    switch (tag) {
    case -1: return QColor(45, 143, 213);
    case -2: return QColor(42, 170, 31);
    case -3: return QColor(106, 111, 116);
    case -4: return QColor(50, 73, 109);
    default: return {};
    }
}

QColor gridTitleBackground(int tag)
{
    switch (tag) {
    case -1: return QColor(226, 239, 249);
    case -2: return QColor(237, 247, 223);
    case -3: return QColor(215, 215, 223);
    default: return {};
    }
}

QColor gridTitleText(int tag)
{
    switch (tag) {
    case -1:
    case -2: return QColor(1, 57, 118);
    case -3: return QColor(68, 68, 68);
    default: return {};
    }
}

} // namespace HouseStyle

namespace {

using namespace HouseStyle;

void setFontName(QWidget *w)
{
    QFont f = w->font();
    f.setFamily(fontName());
    w->setFont(f);
}

void setFontSize(QWidget *w, int points)
{
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

// Edit boxes ask for Hangul input whenever they receive the focus.
// Found again by its name: a class without Q_OBJECT cannot be told apart by findChild.
class HangulOnFocus : public QObject {
public:
    explicit HangulOnFocus(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("hangulOnFocus")); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            setInputMode(true);
        return false;
    }
};

void hangulOnFocus(QWidget *w)
{
    if (!w->findChild<QObject *>(QStringLiteral("hangulOnFocus"), Qt::FindDirectChildrenOnly))
        w->installEventFilter(new HangulOnFocus(w));
}

void stylePanel(QWidget *w, QString &)
{
    auto *panel = static_cast<Panel *>(w);
    setFontName(panel);
    const QString name = panel->objectName();
    if (name == QLatin1String("pnl_top") || name == QLatin1String("pnl_center") || name == QLatin1String("pnl_bottom")) {
        panel->setBevelInner(Panel::Bevel::Raised);
        panel->setBevelOuter(Panel::Bevel::Lowered);
        panel->setSingleBorder(false);
        panel->setColor(background());
    }
    if (name.left(8) == QLatin1String("pnl_curr")) {
        panel->setBevelInner(Panel::Bevel::None);
        panel->setBevelOuter(Panel::Bevel::None);
        panel->setSingleBorder(true);
        panel->setColor(background());
    }
    if (tagOf(panel) == -2) {
        panel->setBevelInner(Panel::Bevel::None);
        panel->setBevelOuter(Panel::Bevel::None);
        panel->setSingleBorder(true);
        panel->setBorderWidth(1);
        panel->setColor(background());
    }
    if (name.left(9) == QLatin1String("pnl_popup")) {
        panel->setBevelInner(Panel::Bevel::Raised);
        panel->setBevelOuter(Panel::Bevel::Lowered);
        panel->setFixedHeight(35);
        QFont f = panel->font();
        f.setPointSize(12);
        f.setBold(true);
        panel->setFont(f);
        panel->setCursor(Qt::PointingHandCursor);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        panel->setPalette(pal);
        panel->setColor(QColor(1, 91, 193));
    }
}

void styleGrid(QWidget *w, QString &name)
{
    auto *grid = static_cast<DataGrid *>(w);
    const int tag = tagOf(grid);
    if (tag >= 0)
        return; // a grid with a tag of 0 or more keeps its own look
    QFont f = grid->font();
    f.setFamily(fontName());
    f.setPointSize(11);
    f.setBold(false);
    grid->setFont(f);
    QPalette pal = grid->view()->palette();
    pal.setColor(QPalette::Text, Qt::black);
    grid->view()->setPalette(pal);
    grid->setOptions(grid->options() | DataGrid::RowHighlight | DataGrid::DialogFind | DataGrid::ColumnResize
                     | DataGrid::ColumnMove);
    grid->setSingleBorder(true);
    grid->setRowHeight(25);
    grid->setTitleHeight(25);
    grid->setTitleColors({}, QColor(226, 239, 249), false);
    grid->setToolTipDuration(-1);
    QFont footer = f;
    grid->setFooterFont(footer, QColor(0, 0, 255));
    for (const GridColumn &column : grid->model()->columns()) {
        if (!column.field.isEmpty())
            name = column.field;
        if (!column.title.isEmpty() && gridTitleBackground(tag).isValid())
            grid->setTitleColors(gridTitleBackground(tag), gridTitleText(tag), true);
    }
}

void styleFlatButton(QWidget *w, QString &)
{
    auto *button = static_cast<FlatButton *>(w);
    setFontName(button);
    button->setCursor(Qt::PointingHandCursor);
    const QColor face = flatButtonFace(tagOf(button));
    if (!face.isValid())
        return;
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
    QPalette pal = button->palette();
    pal.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(pal);
    button->setColor(face);
    button->setColorBorder(Qt::white);
    button->setColorDown(QColor(55, 64, 71));
    button->setColorFocused(QColor(127, 139, 147));
}

void fontNameRule(QWidget *w, QString &)
{
    setFontName(w);
}

} // namespace

QHash<QString, StyleRule> &styleRules()
{
    // One rule per class of control, keyed by its class name: most get the
    // house font; edit boxes also switch the input to Hangul on focus;
    // panels, grids and flat buttons get the house colours. A control whose
    // class has no rule keeps Qt's look.
    static QHash<QString, StyleRule> rules = {
        {QStringLiteral("QLabel"), fontNameRule},
        {QStringLiteral("QProgressBar"), fontNameRule},
        {QStringLiteral("QLineEdit"), [](QWidget *w, QString &) { setFontName(w); hangulOnFocus(w); }},
        {QStringLiteral("QPushButton"), fontNameRule},
        {QStringLiteral("QToolButton"), fontNameRule},
        {QStringLiteral("QCheckBox"), fontNameRule},
        {QStringLiteral("QTextEdit"), fontNameRule},
        {QStringLiteral("QDoubleSpinBox"), [](QWidget *w, QString &) {
             setFontName(w);
             static_cast<QAbstractSpinBox *>(w)->setFrame(false);
         }},
        {QStringLiteral("Panel"), stylePanel},
        {QStringLiteral("QTableWidget"), [](QWidget *w, QString &) {
             QFont f = w->font();
             f.setFamily(fontName());
             f.setPointSize(11);
             f.setBold(false);
             w->setFont(f);
             auto *table = static_cast<QTableView *>(w);
             table->setFrameShape(QFrame::Box);
             table->verticalHeader()->setDefaultSectionSize(25);
         }},
        {QStringLiteral("DataGrid"), styleGrid},
        {QStringLiteral("QTableView"), [](QWidget *w, QString &) { setFontName(w); setFontSize(w, 11); }},
        {QStringLiteral("FlatButton"), styleFlatButton},
        {QStringLiteral("RadioGroup"), fontNameRule},
        {QStringLiteral("QPlainTextEdit"), fontNameRule},
        {QStringLiteral("QDateEdit"), fontNameRule},
        {QStringLiteral("DatePicker"), fontNameRule},
        {QStringLiteral("QComboBox"), fontNameRule},
        {QStringLiteral("QRadioButton"), fontNameRule},
        {QStringLiteral("QTabWidget"), fontNameRule},
    };
    return rules;
}

namespace {

// Controls whose insides are their own business: the pass does not descend.
bool isComposite(const QWidget *w)
{
    return qobject_cast<const DataGrid *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w)
           || QByteArray(w->metaObject()->className()) == "RadioGroup";
}

void styleChildren(QWidget *parent, QString &name)
{
    const auto &rules = styleRules();
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        name = w->objectName();
        auto rule = rules.constFind(QString::fromLatin1(w->metaObject()->className()));
        if (rule != rules.constEnd())
            (*rule)(w, name);
        if (!isComposite(w))
            styleChildren(w, name);
    }
}

} // namespace

void styleWindow(QWidget *window, Interaction &interaction)
{
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, HouseStyle::background());
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    setFontName(window);
    QString name = window->objectName();
    try {
        styleChildren(window, name);
    } catch (...) {
        interaction.error(window, QStringLiteral("%1\n%2").arg(name, errorText(std::current_exception())));
    }
}
