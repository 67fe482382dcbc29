#pragma once

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class PopupNotifier;

// One popup of a PopupNotifier.
class PopupWindow : public QWidget {
    Q_OBJECT
public:
    PopupWindow(PopupNotifier *notifier, const QString &text, int slot);

    QString text() const { return text_; }
    // Shows another text; its time on screen starts again.
    void setText(const QString &text);
    // Where it rests when fully slid in.
    QPoint restingPosition() const { return resting_; }
    bool isSlidingOut() const { return slidingOut_; }
    void slideOut();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void step();

    // Cleared when the notifier goes: a popup sliding out may outlive it.
    QPointer<PopupNotifier> notifier_;
    QString text_;
    QPoint resting_;
    int hiddenY_ = 0;
    bool slidingOut_ = false;
    QTimer slide_;
    QTimer timeout_;
};
