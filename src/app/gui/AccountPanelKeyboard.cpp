// The account panel's keyboard: Tab runs through its controls only while it
// is open, Escape closes it from any box, and closing it is told (the window
// then gives the focus the panel held to the list).
#include "AccountPanel.h"

#include "widgets/FlatButton.h"
#include "widgets/InputMode.h"
#include "widgets/RadioGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

bool AccountPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    // The e-mail address is typed in alphanumeric mode.
    if (watched == emailEdit_ && event->type() == QEvent::FocusIn)
        guarded([] { setInputMode(false); });
    return Panel::eventFilter(watched, event);
}

QList<QWidget *> AccountPanel::tabOrder() const
{
    const QList<QWidget *> all{
        faxNumberEdit_,       nameEdit_,           passwordEdit_, emailEdit_,         saveButton_,
        registeredNumberBox_, mobileEdit_,         codeEdit_,     requestCodeButton_, addNumberButton_,
        deleteNumberButton_,  receiveMethodGroup_, closeButton_};
    QList<QWidget *> shown;
    for (QWidget *w : all)
        if (w->isVisibleTo(this) && w->isEnabled())
            shown << w;
    return shown;
}

void AccountPanel::moveFocus(bool next)
{
    const QList<QWidget *> order = tabOrder();
    if (order.isEmpty())
        return;
    QWidget *focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < order.size(); ++i)
        if (focus && (focus == order.at(i) || order.at(i)->isAncestorOf(focus)))
            at = i;
    const qsizetype n = order.size();
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    order.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool AccountPanel::focusNextPrevChild(bool next)
{
    if (!isVisible())
        return Panel::focusNextPrevChild(next);
    // While the panel is open, Tab stays inside it.
    moveFocus(next);
    return true;
}

void AccountPanel::hideEvent(QHideEvent *event)
{
    Panel::hideEvent(event);
    // Hidden itself, not with the window.
    if (isHidden())
        emit closed();
}
