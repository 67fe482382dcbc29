/*
 * Window helpers: centring controls, a process-wide flag for whether a blank override cursor is
 * pushed, and a wait that runs nested event loops until the time has passed.
 */
#include "WindowOperations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

void centerControls(QWidget *window, std::initializer_list<QWidget *> controls)
{
    const QSize outer = window->frameGeometry().size();
    for (QWidget *control : controls) {
        if (!control)
            continue;
        // Uses the frame size, which includes the title bar and borders. Example: a 400-high frame
        // and a 100-high control give y 150.
        control->move(outer.width() / 2 - control->width() / 2, outer.height() / 2 - control->height() / 2);
    }
}

namespace {
bool cursorHidden = false;
}

void setCursorVisible(bool visible)
{
    // A repeated call with the same value does nothing, so the blank cursor is pushed at most once
    // and each restore pops exactly that one.
    if (visible == !cursorHidden)
        return;
    if (visible)
        QApplication::restoreOverrideCursor();
    else
        QApplication::setOverrideCursor(Qt::BlankCursor);
    cursorHidden = !visible;
}

bool isCursorHidden()
{
    return cursorHidden;
}

void waitWithMessages(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // If a nested loop returns early, another one is started for the rest of the time; the +1 and
    // the <= make the wait end only after more than milliseconds.
    while (clock.elapsed() <= milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(int(milliseconds - clock.elapsed()) + 1, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
