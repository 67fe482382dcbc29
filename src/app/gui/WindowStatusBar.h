#pragma once

#include <QStatusBar>

class QLabel;

// The status bar below the grids: its message on the left (where an export
// went, a refusal of the background poll), and on the right the rows
// selected, the orders listed and waiting, the time of the last successful
// refresh and the connection state.
class WindowStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 22;

    explicit WindowStatusBar(QWidget *parent = nullptr);

    QLabel *selectedCount = nullptr;
    QLabel *listedCount = nullptr;
    QLabel *waitingCount = nullptr;
    QLabel *lastRefresh = nullptr;
    QLabel *connectionState = nullptr;
};
