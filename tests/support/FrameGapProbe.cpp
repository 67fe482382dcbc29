/*
 * Measures how steadily a window paints. While the probe runs, a timer calls update() on the
 * window every askEveryMs, and an event filter on the window stamps each Paint event with the
 * milliseconds since start(). longestGapMs and paintedInEverySlot read only those stamps.
 */
#include "FrameGapProbe.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

FrameGapProbe::FrameGapProbe(QWidget *window, int askEveryMs) : window_(window)
{
    ask_.setInterval(askEveryMs);
    // update() only schedules a repaint, so a paint follows only when the window's event loop gets
    // to run.
    connect(&ask_, &QTimer::timeout, window_, qOverload<>(&QWidget::update));
    window_->installEventFilter(this);
}

FrameGapProbe::~FrameGapProbe()
{
    // The window must still exist when the probe is destroyed.
    window_->removeEventFilter(this);
}

void FrameGapProbe::start()
{
    paints_.clear();
    clock_.start();
    running_ = true;
    ask_.start();
}

void FrameGapProbe::stop()
{
    ask_.stop();
    running_ = false;
}

qint64 FrameGapProbe::longestGapMs() const
{
    // previous starts at 0, so the time from start() to the first paint counts as a gap; paints at
    // 5, 20 and 60 ms give 40.
    qint64 longest = 0;
    qint64 previous = 0;
    for (qint64 at : paints_) {
        longest = qMax(longest, at - previous);
        previous = at;
    }
    // While running, the time since the last paint also counts, so a window that has stopped
    // painting shows a growing gap.
    if (running_)
        longest = qMax(longest, clock_.elapsed() - previous);
    return longest;
}

bool FrameGapProbe::paintedInEverySlot(qint64 spanMs, qint64 slotMs) const
{
    // Slots are [0, slotMs), [slotMs, 2·slotMs) and so on while from < spanMs. A span of 2500 with
    // slots of 1000 checks three slots, the last [2000, 3000).
    for (qint64 from = 0; from < spanMs; from += slotMs) {
        const bool painted =
            std::any_of(paints_.begin(), paints_.end(), [&](qint64 at) { return at >= from && at < from + slotMs; });
        if (!painted)
            return false;
    }
    return true;
}

bool FrameGapProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (running_ && watched == window_ && event->type() == QEvent::Paint)
        paints_ << clock_.elapsed();
    // Never consumes the event, so the window still paints.
    return QObject::eventFilter(watched, event);
}
