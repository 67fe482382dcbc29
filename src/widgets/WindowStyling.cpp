/*
 * Applies the house look to a window. styleWindow sets the background and font, then styleChildren
 * walks the widget tree depth first. For each child it looks up a rule by the child's exact class
 * name and applies it, skipping child windows and the insides of composite controls. A shared name
 * string is overwritten with the current control's object name, or in grids with a field name, so
 * an exception thrown during the pass can be reported with where it happened.
 */
#include "WindowStyling.h"

#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/GridModel.h"
#include "widgets/Guarded.h"
#include "widgets/InputMode.h"
#include "widgets/Interaction.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace HouseStyle {

// Each of these returns an invalid QColor for a role without a colour, and callers test isValid to
// decide whether to style at all.
QColor flatButtonFace(StyleRole role)
{
    switch (role) {
    case StyleRole::MainCommand: return QColor(45, 143, 213);
    case StyleRole::ExportCommand: return QColor(42, 170, 31);
    case StyleRole::SecondaryCommand: return QColor(106, 111, 116);
    default: return {};
    }
}

QColor gridTitleBackground(StyleRole role)
{
    switch (role) {
    case StyleRole::OrderListGrid: return QColor(226, 239, 249);
    case StyleRole::OrderLinesGrid: return QColor(237, 247, 223);
    default: return {};
    }
}

// Both grid roles share one title text colour.
QColor gridTitleText(StyleRole role)
{
    switch (role) {
    case StyleRole::OrderListGrid:
    case StyleRole::OrderLinesGrid: return QColor(1, 57, 118);
    default: return {};
    }
}

} // namespace HouseStyle

namespace {

using namespace HouseStyle;

// Changes only the family; size, weight and the other font attributes are kept.
void setFontName(QWidget *w)
{
    QFont f = w->font();
    f.setFamily(fontName());
    w->setFont(f);
}

// Edit boxes ask for Hangul input whenever they receive the focus.
// Found again by its name: a class without Q_OBJECT cannot be told apart by findChild.
class HangulOnFocus : public QObject {
public:
    explicit HangulOnFocus(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("hangulOnFocus")); }
    // Returns false, so the focus event still reaches the edit box.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            setInputMode(true);
        return false;
    }
};

// A repeated style pass on the same edit box therefore installs no second filter.
void hangulOnFocus(QWidget *w)
{
    if (!w->findChild<QObject *>(QStringLiteral("hangulOnFocus"), Qt::FindDirectChildrenOnly))
        w->installEventFilter(new HangulOnFocus(w));
}

void styleGrid(QWidget *w, QString &name)
{
    // Reached only through the rule keyed by the class name "DataGrid", which is what makes the
    // cast valid.
    auto *grid = static_cast<DataGrid *>(w);
    const StyleRole role = styleRoleOf(grid);
    if (!gridTitleBackground(role).isValid())
        return; // a grid without a grid role keeps its own look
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
    // A fallback title colour set before the columns are checked; the role's own title colours
    // replace it only when some column has a title.
    grid->setTitleColors({}, QColor(226, 239, 249), false);
    grid->setToolTipDuration(-1);
    QFont footer = f;
    grid->setFooterFont(footer, QColor(0, 0, 255));
    // name follows each field in turn, so a failure later in the pass reports the last field seen;
    // repeating setTitleColors for every titled column gives the same result.
    for (const GridColumn &column : grid->model()->columns()) {
        if (!column.field.isEmpty())
            name = column.field;
        if (!column.title.isEmpty())
            grid->setTitleColors(gridTitleBackground(role), gridTitleText(role), true);
    }
}

void styleFlatButton(QWidget *w, QString &)
{
    // Reached only through the rule keyed by "FlatButton", which is what makes the cast valid.
    auto *button = static_cast<FlatButton *>(w);
    setFontName(button);
    button->setCursor(Qt::PointingHandCursor);
    const QColor face = flatButtonFace(styleRoleOf(button));
    // A flat button without a command role still gets the house font and the hand cursor, but
    // keeps its own colours.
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

// Built on first call and returned by non-const reference, so callers can add or replace rules
// before a pass.
QHash<QString, StyleRule> &styleRules()
{
    // One rule per class of control the window holds, keyed by its class
    // name: most get the house font; edit boxes also switch the input to
    // Hangul on focus; grids and flat buttons get the colours of their role.
    // A control whose class has no rule keeps Qt's look.
    static QHash<QString, StyleRule> rules = {
        {QStringLiteral("QLabel"), fontNameRule},
        {QStringLiteral("QLineEdit"),
         [](QWidget *w, QString &) {
             setFontName(w);
             hangulOnFocus(w);
         }},
        {QStringLiteral("QPushButton"), fontNameRule},
        {QStringLiteral("Panel"), fontNameRule},
        {QStringLiteral("DataGrid"), styleGrid},
        {QStringLiteral("FlatButton"), styleFlatButton},
        {QStringLiteral("RadioGroup"), fontNameRule},
        {QStringLiteral("QPlainTextEdit"), fontNameRule},
        {QStringLiteral("DatePicker"), fontNameRule},
        {QStringLiteral("QComboBox"), fontNameRule},
    };
    return rules;
}

namespace {

// Controls whose insides are their own business: the pass does not descend.
bool isComposite(const QWidget *w)
{
    // qobject_cast also matches subclasses of these kinds, but RadioGroup stops the descent only
    // when the class name matches exactly.
    return qobject_cast<const DataGrid *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w)
           || QByteArray(w->metaObject()->className()) == "RadioGroup";
}

void styleChildren(QWidget *parent, QString &name)
{
    const auto &rules = styleRules();
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // Non-widget children and child windows are neither styled nor descended into.
        if (!w || w->isWindow())
            continue;
        name = w->objectName();
        // Exact class-name lookup: a subclass declared with Q_OBJECT has its own class name and
        // gets no rule unless one is added for it.
        auto rule = rules.constFind(QString::fromLatin1(w->metaObject()->className()));
        if (rule != rules.constEnd())
            (*rule)(w, name);
        // Each rule runs before the descent, so a parent is styled before its children.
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
    // An exception stops the pass where it happened; the error shows the control or field last
    // recorded in name.
    try {
        styleChildren(window, name);
    } catch (...) {
        interaction.error(window, QStringLiteral("%1\n%2").arg(name, errorText(std::current_exception())));
    }
}
