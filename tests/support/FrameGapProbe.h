#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

class QWidget;

// Whether a window keeps painting: asks it for a repaint at a fast pace and
// records when each paint of it happens. A window whose thread waits (on
// the server, on a lock) paints nothing until the wait ends.
class FrameGapProbe : public QObject {
public:
    explicit FrameGapProbe(QWidget *window, int askEveryMs = 10);
    ~FrameGapProbe() override;

    // Forgets the paints so far and starts asking and recording.
    void start();
    // Stops asking; what was recorded stays.
    void stop();

    // Milliseconds since start() of each paint.
    const QList<qint64> &paints() const { return paints_; }
    // The longest time without a paint from start() to the last paint (or to now while running).
    qint64 longestGapMs() const;
    // Whether the window painted in every `slotMs` slot of the first `spanMs` after start().
    bool paintedInEverySlot(qint64 spanMs, qint64 slotMs = 1000) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    QTimer ask_;
    QElapsedTimer clock_;
    QList<qint64> paints_;
    bool running_ = false;
};
