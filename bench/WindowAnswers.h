#pragma once

#include "app/gui/MainWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

// Runs the window's events until its worker has answered (and the answer is
// shown), waking at each event rather than at a polling interval, so that a
// timed action ends when its answer does.
inline bool waitForAnswers(const MainWindow &window, int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    QTimer wake; // nothing else may come to wake the loop
    wake.start(50);
    while (window.waitsOnServer()) {
        if (t.elapsed() > timeoutMs) {
            std::fprintf(stderr, "the window's worker did not answer\n");
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
