#pragma once

#include <QIcon>
#include <QSystemTrayIcon>

// A tray icon that shows a count: the program's fax icon with the number
// drawn on a red badge (none at 0), and a tool tip that says it in words.
class CountTrayIcon : public QSystemTrayIcon {
    Q_OBJECT
public:
    explicit CountTrayIcon(QObject *parent = nullptr);

    void showCount(int count, const QString &toolTip);
    int count() const { return count_; }

    // The icon for a count, drawn at the usual tray sizes.
    static QIcon iconFor(int count);

private:
    int count_ = -1;
};
