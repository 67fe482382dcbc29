#pragma once

#include "receipt/AlertSound.h"
#include "receipt/AlertState.h"

#include <QObject>
#include <optional>

class CountTrayIcon;
class Interaction;
class PopupNotifier;
class QWidget;

// The new-order alert as the user meets it: one popup that counts the
// waiting orders of today and names their fax numbers, updated in place and
// closed when none waits any more; the alert's sound for orders new since the
// last alert; a tray icon with the count (where the desktop has a tray) and
// a desktop notification while the window is minimised or hidden; the
// question before the window closes while orders wait.
class NewOrderAlerts : public QObject {
    Q_OBJECT
public:
    struct Settings {
        AlertSound sound;
        bool askOnExit = true;
    };
    NewOrderAlerts(QWidget *window, PopupNotifier &popup, Interaction &interaction, const Settings &settings);

    // The alert beeps three times, this far apart.
    static constexpr int kBeepGapMs = 500;

    // A poll found these orders of today waiting (all of them): orders new
    // since the last alert raise it; the popup on screen follows the count.
    void pollFound(const QList<WaitingOrder> &orders);
    // Shows the popup with the waiting orders and sounds the alert; with
    // `fresh` (the new orders) and the window out of sight, also a desktop
    // notification naming them.
    void alert(const QList<WaitingOrder> &fresh = {});
    // The list was refreshed: orders it shows taken in leave the popup, which
    // closes when none is left; it never opens here.
    void listRefreshed(const QList<OrderListRow> &orderList, const QDate &today);
    // Whether the window may close: asks when orders wait and the setting asks for it.
    bool mayClose();

    int waitingCount() const { return state_.count(); }
    // The order the last notification named, once (for bringing the window to it).
    std::optional<WaitingOrder> takeNotifiedOrder();
    CountTrayIcon *tray() const { return tray_; }

signals:
    // The tray icon or its notification was activated: the window comes to the front.
    void windowWanted();
    // A line for the status bar.
    void statusMessage(const QString &text);

private:
    void sound();
    // Shows the popup with its text, the window keeping the keyboard.
    void showPopup();
    void beeps();
    // The popup on screen and the tray follow the waiting orders.
    void followCount();

    QWidget *window_;
    PopupNotifier &popup_;
    Interaction &interaction_;
    Settings settings_;
    AlertState state_;
    CountTrayIcon *tray_ = nullptr; // none where the desktop has no tray
    std::optional<WaitingOrder> notified_;
    bool soundFailureSaid_ = false;
};
