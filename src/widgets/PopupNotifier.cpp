/*
 * Keeps the popups it opened as guarded pointers, so a popup that has been destroyed reads as
 * null. Each new popup gets the first free stacking slot from the corner. A popup takes itself out
 * of the list through forget when it starts sliding out or is clicked.
 */
#include "PopupNotifier.h"

#include "PopupWindow.h"

#include <QGuiApplication>

PopupNotifier::PopupNotifier(QObject *parent) : QObject(parent) { }

PopupNotifier::~PopupNotifier()
{
    // Only listed popups are deleted; those already sliding out were forgotten and close
    // themselves later.
    for (const QPointer<PopupWindow> &p : popups_)
        delete p.data();
}

PopupWindow *PopupNotifier::show()
{
    // The first free place from the corner: popups still on screen keep theirs.
    int slot = 0;
    // Example: slots 0 and 2 in use give slot 1. The loop ends because no more slots can be taken
    // than there are popups listed.
    for (;; ++slot) {
        bool taken = false;
        for (const QPointer<PopupWindow> &p : popups_)
            taken = taken || (p && p->property("slot").toInt() == slot && !p->isSlidingOut());
        if (!taken)
            break;
    }
    auto *popup = new PopupWindow(this, text, slot);
    // Kept on the window so later calls to show can see which slots are taken.
    popup->setProperty("slot", slot);
    popups_ << popup;
    popup->show();
    return popup;
}

PopupWindow *PopupNotifier::showInPlace()
{
    for (const QPointer<PopupWindow> &p : popups_)
        if (p && !p->isSlidingOut()) {
            p->setText(text);
            return p.data();
        }
    return show();
}

void PopupNotifier::closeAll()
{
    for (PopupWindow *p : popups())
        p->slideOut();
}

QList<PopupWindow *> PopupNotifier::popups() const
{
    QList<PopupWindow *> out;
    for (const QPointer<PopupWindow> &p : popups_)
        if (p)
            out << p.data();
    return out;
}

void PopupNotifier::forget(PopupWindow *popup)
{
    // Also drops entries whose popup has already been destroyed.
    popups_.removeIf([popup](const QPointer<PopupWindow> &p) { return !p || p.data() == popup; });
}
