// The main window's shape: the search bar, the order list and the order
// detail on a splitter, and the status bar, one above the other in a layout;
// the account panel and the busy panel lie over them, centred. The window's
// members point into the search bar, the list and the detail, so that its
// handlers reach their controls; the account panel and the status bar keep
// theirs.
#include "MainWindow.h"

#include "AccountPanel.h"
#include "BusyPanel.h"
#include "OrderDetailView.h"
#include "OrderListView.h"
#include "OrderSearchBar.h"
#include "WindowControls.h"
#include "WindowStatusBar.h"

#include "account/StartupCheck.h"
#include "widgets/PopupNotifier.h"
#include "widgets/WindowOperations.h"

#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

void MainWindow::buildWindow(const AppConfig &config)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(StartupCheck::designCaption());
    setFont(WindowControls::pixelFont(u"맑은 고딕", 11));

    auto *searchBar = new OrderSearchBar(this);
    searchBar_ = searchBar;
    titlePanel_ = searchBar->titlePanel;
    titleLabel_ = searchBar->titleLabel;
    periodLabel_ = searchBar->periodLabel;
    fromDate_ = searchBar->fromDate;
    periodDash_ = searchBar->periodDash;
    toDate_ = searchBar->toDate;
    shopLabel_ = searchBar->shopLabel;
    shopFilter_ = searchBar->shopFilter;
    waitingOnlyButton_ = searchBar->waitingOnlyButton;
    searchButton_ = searchBar->searchButton;
    exportButton_ = searchBar->exportButton;
    printButton_ = searchBar->printButton;
    confirmButton_ = searchBar->confirmButton;
    faxChoiceBox_ = searchBar->faxChoiceBox;
    selectWaitingButton_ = searchBar->selectWaitingButton;
    settingsButton_ = searchBar->settingsButton;
    alertButton_ = searchBar->alertButton;

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("splitter"));
    splitter_->setHandleWidth(3);
    splitter_->setChildrenCollapsible(false);
    orderList_ = new OrderListView(splitter_);
    orderDetail_ = new OrderDetailView(splitter_);
    orderListGrid_ = orderList_->grid();
    orderLinesGrid_ = orderDetail_->grid();
    // The list 241 pixels high at the designed size; the lines take the rest.
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({241, 713 - OrderSearchBar::kHeight - 241 - 3});

    statusBar_ = new WindowStatusBar(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(searchBar);
    layout->addWidget(splitter_, 1);
    layout->addWidget(statusBar_);

    // Over the grids, made after them so that they lie on top.
    accountPanel_ =
        new AccountPanel(*worker_, interaction_, SmsSettings::load(AppConfig::defaultPath()), config.cremKey, this);
    accountPanel_->hide();

    auto *busy = new BusyPanel(this);
    busyPanel_ = busy;
    busyAnimation_ = busy->animation();

    pollTimer_ = new QTimer(this);
    pollTimer_->setObjectName(QStringLiteral("pollTimer"));

    newOrderPopup_ = new PopupNotifier(this);
    newOrderPopup_->setObjectName(QStringLiteral("newOrderPopup"));
    newOrderPopup_->text = QStringLiteral("text");

    // Resizable down to what the layouts and the account panel need; the
    // designed size at the first start.
    setMinimumSize(layout->minimumSize().expandedTo(accountPanel_->minimumSizeHint()));
    resize(kDesignedSize.expandedTo(minimumSize()));
}

void MainWindow::centerPanels()
{
    // Each overlay panel at its designed size where the window has room,
    // else as large as the window lets it be.
    accountPanel_->resize(AccountPanel::kDesignedSize.boundedTo(size()).expandedTo(accountPanel_->minimumSizeHint()));
    centerControls(this, {accountPanel_, busyPanel_});
    // Centred on the outer size, a panel could reach past the bottom of a
    // window that barely holds it: it stays inside.
    for (QWidget *panel : {static_cast<QWidget *>(accountPanel_), static_cast<QWidget *>(busyPanel_)}) {
        const QPoint inside(qBound(0, panel->x(), qMax(0, width() - panel->width())),
                            qBound(0, panel->y(), qMax(0, height() - panel->height())));
        panel->move(inside);
    }
}

void MainWindow::fitOnScreen()
{
    QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame around the window, where the window system has given one.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    resize(size().boundedTo(available.size() - frame).expandedTo(minimumSize()));
    QRect outer(pos(), size() + frame);
    outer.moveCenter(available.center());
    move(outer.topLeft().x() < available.left() ? available.left() : outer.left(),
         outer.top() < available.top() ? available.top() : outer.top());
}
