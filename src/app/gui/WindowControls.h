#pragma once

#include <QFont>
#include <QString>

class DataGrid;
class FlatButton;
class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;
enum class StyleRole;

// The window's controls as its panels make them: each with its object
// name, caption, font and style role; the panels' layouts place them.
namespace WindowControls {

QFont pixelFont(const char16_t *family, int pixels, bool bold = false);

template<class T> T *make(QWidget *parent, const char *name)
{
    T *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font);
// A caption beside its box: right-aligned, `gap` pixels before the box.
QLabel *captionLabel(QWidget *parent, const char *name, const QString &text, const QFont &font, int gap);
FlatButton *flatButton(QWidget *parent, const char *name, const QString &text, StyleRole role);
QLineEdit *edit(QWidget *parent, const char *name, const QFont &font);
QDateEdit *datePicker(QWidget *parent, const char *name);
// A grid that fills `panel`.
DataGrid *fillingGrid(QWidget *panel, const char *name, StyleRole role);

} // namespace WindowControls
