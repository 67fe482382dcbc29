/*
 * One notification window. The constructor places it just below the work area and starts two
 * timers: the slide timer steps it up to its resting position, and the single-shot timeout starts
 * the slide out. slideOut reverses the direction, detaches the window from the notifier and
 * restarts stepping. Reaching the bottom closes the window, which WA_DeleteOnClose then deletes. A
 * left click closes it at once and emits the notifier's clicked signal.
 */
#include "PopupWindow.h"

#include "PopupNotifier.h"
#include "Resources.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

PopupWindow::PopupWindow(PopupNotifier *notifier, const QString &text, int slot)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      notifier_(notifier), text_(text)
{
    registerResources();
    setObjectName(QStringLiteral("newOrderPopupWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    resize(notifier->width, notifier->height);

    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Slots stack leftwards. Example: on a 1920-wide area with width 200, popupStartX 16 and
    // popupMarge 2, slot 0 rests at x 1704 and slot 1 at x 1502.
    resting_ = QPoint(area.right() + 1 - notifier->popupStartX - width() - slot * (width() + notifier->popupMarge),
                      area.bottom() + 1 - notifier->popupStartY - height());
    // The first row below the work area: the window starts hidden there and closes when it gets
    // back there.
    hiddenY_ = area.bottom() + 1;
    move(resting_.x(), hiddenY_);

    connect(&slide_, &QTimer::timeout, this, &PopupWindow::step);
    // A repeating timer; step stops it once the window is resting.
    slide_.start(notifier->stepMilliseconds);
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, &PopupWindow::slideOut);
    timeout_.start(notifier->timeoutSeconds * 1000);
}

void PopupWindow::setText(const QString &text)
{
    text_ = text;
    // Once the notifier is gone, only the shown text changes and the timeout is not restarted.
    if (notifier_)
        timeout_.start(notifier_->timeoutSeconds * 1000);
    update();
}

void PopupWindow::step()
{
    // At least 1, so a zero or negative scrollSpeed cannot stall the slide; 9 is used once the
    // notifier is gone.
    const int speed = qMax(1, notifier_ ? notifier_->scrollSpeed : 9);
    if (slidingOut_) {
        // Closes instead of moving past hiddenY_. Example: y 760 and speed 9 against hiddenY_ 768
        // gives 769 >= 768, so the window closes.
        if (y() + speed >= hiddenY_) {
            close();
            return;
        }
        move(x(), y() + speed);
        return;
    }
    // The last step snaps exactly onto the resting position instead of overshooting it.
    if (y() - speed <= resting_.y()) {
        move(resting_);
        slide_.stop();
        return;
    }
    move(x(), y() - speed);
}

void PopupWindow::slideOut()
{
    slidingOut_ = true;
    timeout_.stop();
    if (notifier_)
        notifier_->forget(this);
    // start() without an argument reuses the constructor's interval and restarts the timer that
    // step stopped after sliding in.
    slide_.start();
}

void PopupWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(153, 204, 255));
    gradient.setColorAt(1, Qt::white);
    p.fillRect(rect(), gradient);
    p.setPen(QColor(120, 160, 200));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawPixmap(8, 8, QPixmap(QStringLiteral(":/faxorders/logo.png")));
    QFont font(QStringLiteral("굴림"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(palette().color(QPalette::WindowText));
    QString shown = text_;
    // Each carriage return becomes a line feed, so texts that break lines with CR alone still
    // break.
    shown.replace(QChar(13), QChar(10));
    // The top 45 pixels are left for the logo drawn at (8, 8).
    p.drawText(rect().adjusted(6, 45, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, shown);
}

void PopupWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Read into a local before close(), which with WA_DeleteOnClose schedules this window's
    // deletion.
    PopupNotifier *notifier = notifier_;
    // Forgotten before closing, so the notifier's list and its slot search no longer see this
    // window.
    if (notifier)
        notifier->forget(this);
    close();
    if (notifier)
        emit notifier->clicked();
}
