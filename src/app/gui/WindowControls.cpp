/*
 * Small factories for the window's labels, buttons, edits, date picker and grids. Each goes
 * through make, which creates the widget under its parent and sets its object name, then gets its
 * text, pixel font and style role, so a panel only has to place what these return.
 */
#include "WindowControls.h"

#include "widgets/DataGrid.h"
#include "widgets/DatePicker.h"
#include "widgets/FlatButton.h"
#include "widgets/StyleRole.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace WindowControls {

// A pixel size keeps the text the same height in pixels whatever the screen's resolution; the
// family is a UTF-16 literal taken as it is.
QFont pixelFont(const char16_t *family, int pixels, bool bold)
{
    QFont f(QString::fromUtf16(family));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font)
{
    auto *l = make<QLabel>(parent, name);
    l->setText(text);
    l->setFont(font);
    return l;
}

QLabel *captionLabel(QWidget *parent, const char *name, const QString &text, const QFont &font, int gap)
{
    QLabel *l = label(parent, name, text, font);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setContentsMargins(0, 0, gap, 0);
    return l;
}

FlatButton *flatButton(QWidget *parent, const char *name, const QString &text, StyleRole role)
{
    auto *b = make<FlatButton>(parent, name);
    b->setText(text);
    setStyleRole(b, role);
    b->setFont(pixelFont(u"맑은 고딕", 13, true));
    return b;
}

QLineEdit *edit(QWidget *parent, const char *name, const QFont &f)
{
    auto *e = make<QLineEdit>(parent, name);
    e->setFont(f);
    return e;
}

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    auto *d = make<DatePicker>(parent, name);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    d->setCalendarPopup(true);
    d->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea)); // the calendar's month and day names
    d->setFont(pixelFont(u"굴림", 16, true));
    return d;
}

DataGrid *fillingGrid(QWidget *panel, const char *name, StyleRole role)
{
    auto *grid = make<DataGrid>(panel, name);
    setStyleRole(grid, role);
    // The layout is installed on the panel itself, so the panel must not already have one; zero
    // margins let the grid cover the whole panel.
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return grid;
}

} // namespace WindowControls
