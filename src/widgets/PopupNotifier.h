#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class PopupWindow;

// Notification popups of our own (no system tray is needed): each `show`
// opens a frameless window that stays on top without taking the focus, slides
// in at the corner of the desktop's work area beside the popups still on
// screen, slides away after its time, and reports a click anywhere on it.
class PopupNotifier : public QObject {
    Q_OBJECT
public:
    explicit PopupNotifier(QObject *parent = nullptr);
    ~PopupNotifier() override;

    QString text;
    int width = 200;
    int height = 121;
    int timeoutSeconds = 450;
    int scrollSpeed = 9; // pixels per slide step
    int stepMilliseconds = 10;
    int popupStartX = 16; // distance from the work area's right edge
    int popupStartY = 2;  // distance from the work area's bottom edge
    int popupMarge = 2;   // gap between stacked popups

    // Opens a popup with the current text; returns at once.
    PopupWindow *show();
    // Shows the current text in the popup on screen, its time on screen
    // starting again, or opens one when none is: never a second one.
    PopupWindow *showInPlace();
    // Slides every popup away.
    void closeAll();
    // The popups on screen, oldest first.
    QList<PopupWindow *> popups() const;

signals:
    // A popup was clicked; it closes itself after this.
    void clicked();

private:
    friend class PopupWindow;
    void forget(PopupWindow *popup);
    QList<QPointer<PopupWindow>> popups_;
};
