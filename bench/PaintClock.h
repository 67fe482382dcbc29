/*
 * Gives the longest gap between two paints of a window. Between start and stop a 10 ms timer keeps
 * asking the window to update, and an event filter notes the time of each paint.
 */
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

// The times of the window's paints while a fast timer asks it to repaint.
class PaintClock : public QObject {
public:
    explicit PaintClock(QWidget *window) : window_(window)
    {
        connect(&ask_, &QTimer::timeout, window_, qOverload<>(&QWidget::update));
        window_->installEventFilter(this);
    }
    void start()
    {
        last_ = 0;
        longest_ = 0;
        clock_.start();
        ask_.start(10);
    }
    qint64 stop()
    {
        ask_.stop();
        // The time since the last paint counts too: paints at 10, 25 and 90 ms and a stop at 95
        // give 65.
        return qMax(longest_, clock_.elapsed() - last_);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint && clock_.isValid()) {
            const qint64 now = clock_.elapsed();
            longest_ = qMax(longest_, now - last_);
            last_ = now;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *window_;
    QTimer ask_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};
