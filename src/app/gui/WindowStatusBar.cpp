#include "WindowStatusBar.h"

#include <QLabel>

namespace {

QLabel *statusField(QStatusBar *bar, const char *name)
{
    auto *label = new QLabel(bar);
    label->setObjectName(QLatin1String(name));
    label->setContentsMargins(6, 0, 6, 0);
    bar->addPermanentWidget(label);
    return label;
}

} // namespace

WindowStatusBar::WindowStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    setFixedHeight(kHeight);
    setSizeGripEnabled(true);
    QFont font(QStringLiteral("맑은 고딕"));
    font.setPixelSize(12);
    setFont(font);
    setStyleSheet(QStringLiteral("QStatusBar { background: rgb(226, 239, 249); border-top: 1px solid rgb(160, 190, 220); }"
                                 "QStatusBar::item { border: none; }"));
    selectedCount = statusField(this, "statusSelected");
    selectedCount->hide();
    listedCount = statusField(this, "statusListed");
    waitingCount = statusField(this, "statusWaiting");
    lastRefresh = statusField(this, "statusLastRefresh");
    connectionState = statusField(this, "statusConnection");
    connectionState->setText(QStringLiteral("연결 전"));
}
