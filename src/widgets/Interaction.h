#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QSystemTrayIcon;
class QWidget;
struct ReportLayout;

// Everything modal or noisy that a window does goes through one object:
// message boxes, the print preview, the beep, a sound file and the pause
// between beeps, desktop notifications (and whether the desktop has a tray),
// opening a folder, the find dialog, and the clock. The program uses this
// class as it is; tests derive their own, record what would be shown and
// never wait for real time. A window receives it; nothing is global.
class Interaction {
public:
    virtual ~Interaction() = default;

    // A modal information box; returns when the user closed it.
    virtual void inform(QWidget *parent, const QString &text);
    // A modal error box.
    virtual void error(QWidget *parent, const QString &text);
    // A modal yes/no question; true for yes.
    virtual bool ask(QWidget *parent, const QString &text);
    // The print preview of a laid-out report, maximised; the user prints from it.
    virtual void preview(QWidget *parent, const ReportLayout &layout);
    // The system's default beep.
    virtual void beep();
    // Plays a sound file without waiting for it; `failed` is called (later)
    // when it cannot be played.
    virtual void playSound(const QString &file, std::function<void()> failed);
    // Whether the desktop shows tray icons (a tray host is running).
    virtual bool trayAvailable() const;
    // A desktop notification shown from a tray icon.
    virtual void notify(QSystemTrayIcon &tray, const QString &title, const QString &text);
    // Waits, the window's events still handled.
    virtual void pause(int milliseconds);
    // Shows a folder in the file manager; where none can be opened, nothing fails.
    virtual void openFolder(const QString &path);
    // Asks for the text to find in a grid; nothing when the user cancelled.
    virtual std::optional<QString> askFindText(QWidget *parent, const QString &last);
    // The local time now.
    virtual QDateTime now() const;

    // The title of message boxes (the application's name until set).
    void setBoxTitle(const QString &title) { boxTitle_ = title; }
    QString boxTitle() const;

    // The program's own, for widgets used without a window that passes one.
    static Interaction &standard();

private:
    QString boxTitle_;
};
