/*
 * Keeps the new-order alert in line with the waiting orders. Each poll's orders pass through the
 * alert state, which returns the ones not seen before. New ones refresh the popup text, show the
 * popup, update the tray count, notify through the tray while the window is minimised or hidden,
 * and sound. A poll with nothing new, or a list refresh that changes the state, only brings the
 * popup and the tray in line with the count.
 */
#include "NewOrderAlerts.h"

#include "widgets/CountTrayIcon.h"
#include "widgets/Interaction.h"
#include "widgets/PopupNotifier.h"
#include "widgets/PopupWindow.h"

#include <QPointer>
#include <QWidget>

NewOrderAlerts::NewOrderAlerts(QWidget *window, PopupNotifier &popup, Interaction &interaction,
                               const Settings &settings)
    : QObject(window), window_(window), popup_(popup), interaction_(interaction), settings_(settings)
{
    // Without a tray, tray_ stays null; every later tray step checks it.
    if (!interaction_.trayAvailable())
        return;
    tray_ = new CountTrayIcon(this);
    tray_->setObjectName(QStringLiteral("newOrderTray"));
    tray_->showCount(0, state_.summary());
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a click or a double click asks for the window; other activations do nothing.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit windowWanted();
    });
    connect(tray_, &QSystemTrayIcon::messageClicked, this, &NewOrderAlerts::windowWanted);
    tray_->show();
}

void NewOrderAlerts::pollFound(const QList<WaitingOrder> &orders)
{
    const QList<WaitingOrder> fresh = state_.pollFound(orders);
    if (!fresh.isEmpty())
        alert(fresh);
    else
        followCount();
}

void NewOrderAlerts::alert(const QList<WaitingOrder> &fresh)
{
    popup_.text = state_.popupText();
    showPopup();
    followCount();
    if (tray_ && !fresh.isEmpty() && (window_->isMinimized() || !window_->isVisible())) {
        interaction_.notify(*tray_, AlertState::notificationTitle(fresh), state_.notificationText(fresh));
        // The first fresh order is kept for takeNotifiedOrder, which hands it out once and then
        // empties it.
        notified_ = fresh.first();
    }
    sound();
}

void NewOrderAlerts::listRefreshed(const QList<OrderListRow> &orderList, const QDate &today)
{
    if (state_.listRefreshed(orderList, today))
        followCount();
}

void NewOrderAlerts::followCount()
{
    // A count of zero closes every popup; otherwise only a popup already open is shown again, so a
    // popup the user closed stays closed.
    if (state_.count() == 0) {
        popup_.closeAll();
    } else if (!popup_.popups().isEmpty()) {
        popup_.text = state_.popupText();
        showPopup();
    }
    if (tray_)
        tray_->showCount(state_.count(), state_.summary());
}

void NewOrderAlerts::showPopup()
{
    // The popup only tells: the keys the user types keep going to the window
    // where some platforms would activate the new popup.
    const bool windowActive = window_->isActiveWindow();
    popup_.showInPlace();
    if (windowActive)
        window_->activateWindow();
}

bool NewOrderAlerts::mayClose()
{
    // No question when the setting is off or nothing waits.
    if (!settings_.askOnExit || state_.count() == 0)
        return true;
    return interaction_.ask(window_, state_.exitQuestion());
}

std::optional<WaitingOrder> NewOrderAlerts::takeNotifiedOrder()
{
    return std::exchange(notified_, std::nullopt);
}

void NewOrderAlerts::sound()
{
    switch (settings_.sound.kind) {
    case AlertSound::Kind::Off: return;
    case AlertSound::Kind::Beep: return beeps();
    case AlertSound::Kind::File:
        // QPointer skips the fallback if this object is gone before the callback runs; the failure
        // is said once, the beeps follow every time.
        interaction_.playSound(settings_.sound.file, [this, alive = QPointer<NewOrderAlerts>(this)] {
            if (!alive)
                return;
            if (!soundFailureSaid_) {
                soundFailureSaid_ = true;
                emit statusMessage(QStringLiteral("알림 소리 파일 %1 을(를) 재생할 수 없어 기본 경고음을 냅니다.")
                                       .arg(settings_.sound.file));
            }
            beeps();
        });
        return;
    }
}

void NewOrderAlerts::beeps()
{
    // Three beeps, each after a pause of kBeepGapMs, the first one included.
    for (int i = 0; i < 3; ++i) {
        interaction_.pause(kBeepGapMs);
        interaction_.beep();
    }
}
