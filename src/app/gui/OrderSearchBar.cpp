/*
 * Builds the bar as one horizontal layout of fixed height, filled from left to right: title panel,
 * filter grid, command buttons, fax choice, and settings. Each control goes in through
 * DesignedSizeItem with its designed size, and the gaps between groups are spacers that can
 * shrink. A closing stretch takes any width beyond the design. The controls are public members, so
 * the window connects and reads them directly.
 */
#include "OrderSearchBar.h"

#include "WindowControls.h"

#include "widgets/DesignedSizeItem.h"
#include "widgets/FlatButton.h"
#include "widgets/StyleRole.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

using namespace WindowControls;

namespace {

// A gap of the designed width that closes up when the bar is narrow.
void addGap(QBoxLayout *layout, int width)
{
    // The Preferred horizontal policy lets the spacer shrink from `width` down to nothing when the
    // bar is short of room; with a height of 0 it adds no height.
    layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
}

// A column of controls whose first one starts `top` pixels down the bar.
QVBoxLayout *column(QBoxLayout *bar, int top)
{
    auto *layout = new QVBoxLayout;
    // Only the top margin is set, so `top` pushes the whole column down; column(bar, 12) starts
    // the command buttons 12 pixels below the bar's content area.
    layout->setContentsMargins(0, top, 0, 0);
    layout->setSpacing(0);
    bar->addLayout(layout);
    return layout;
}

} // namespace

OrderSearchBar::OrderSearchBar(QWidget *parent) : Panel(parent)
{
    setObjectName(QStringLiteral("searchBar"));
    setFixedHeight(kHeight);
    auto *bar = new QHBoxLayout(this);
    // One pixel on the left, top and bottom, none on the right, so the content area is 77 - 2 = 75
    // pixels high.
    bar->setContentsMargins(1, 1, 0, 1);
    bar->setSpacing(0);

    titlePanel = make<Panel>(this, "titlePanel");
    titlePanel->setColor(QColor(1, 91, 193));
    titlePanel->setBevelOuter(Panel::Bevel::Lowered);
    titleLabel = label(titlePanel, "titleLabel", QStringLiteral("팩스 조회"), pixelFont(u"맑은 고딕", 17, true));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color: white;"));
    auto *title = new QVBoxLayout(titlePanel);
    title->setContentsMargins(0, 0, 0, 0);
    title->addWidget(titleLabel);
    // The 8 pixels beyond the label's own size hint keep the title text whole however far the
    // panel shrinks.
    titlePanel->setMinimumWidth(titleLabel->sizeHint().width() + 8);
    // The designed 75-pixel height is exactly the content height left by the bar's margins.
    DesignedSizeItem::add(bar, titlePanel, {115, 75});
    addGap(bar, 6);

    // Period on the first row, shop filter and the waiting-only toggle on the second.
    auto *filters = new QGridLayout;
    filters->setContentsMargins(0, 15, 0, 0);
    filters->setHorizontalSpacing(0);
    filters->setVerticalSpacing(4);
    // Row 2 holds nothing; its stretch takes the spare height so rows 0 and 1 keep their sizes at
    // the top.
    filters->setRowStretch(2, 1); // the room below the two rows
    bar->addLayout(filters);
    const QFont captionFont = pixelFont(u"굴림", 16, true);
    periodLabel = captionLabel(this, "periodLabel", QStringLiteral("기간"), captionFont, 6);
    // Column 0 of the grid holds the captions and column 1 the controls, so both rows line up.
    filters->addItem(new DesignedSizeItem(periodLabel, {60, 26}), 0, 0);
    auto *period = new QHBoxLayout;
    period->setSpacing(0);
    fromDate = datePicker(this, "fromDate");
    DesignedSizeItem::add(period, fromDate, {118, 26});
    periodDash = label(this, "periodDash", QStringLiteral("~"), pixelFont(u"맑은 고딕", 11));
    periodDash->setAlignment(Qt::AlignCenter);
    DesignedSizeItem::add(period, periodDash, {26, 26});
    toDate = datePicker(this, "toDate");
    DesignedSizeItem::add(period, toDate, {118, 26});
    filters->addLayout(period, 0, 1);

    shopLabel = captionLabel(this, "shopLabel", QStringLiteral("거래처"), captionFont, 6);
    filters->addItem(new DesignedSizeItem(shopLabel, {60, 27}), 1, 0);
    auto *shop = new QHBoxLayout;
    shop->setSpacing(0);
    // Digits alone are taken as an order number.
    shopFilter = edit(this, "shopFilter", pixelFont(u"굴림", 16));
    // Only a mouse click gives it focus; Tab passes it by.
    shopFilter->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    shopFilter->setPlaceholderText(QStringLiteral("거래처명 또는 순번"));
    shopFilter->setToolTip(QStringLiteral("거래처명의 일부, 또는 주문 순번(숫자만)을 넣고 Enter"));
    shopFilter->setMinimumWidth(80);
    // The height comes from the edit's own size hint, and AlignTop keeps it level with the top of
    // the 27-pixel toggle beside it.
    DesignedSizeItem::add(shop, shopFilter, {171, shopFilter->sizeHint().height()}, Qt::AlignTop);
    addGap(shop, 3);
    waitingOnlyButton = flatButton(this, "waitingOnlyButton", QStringLiteral("수신대기만"), StyleRole::MainCommand);
    waitingOnlyButton->setFont(pixelFont(u"맑은 고딕", 12, true));
    waitingOnlyButton->setCheckable(true);
    waitingOnlyButton->setToolTip(QStringLiteral("수신대기 주문만 보기 (F8)"));
    DesignedSizeItem::add(shop, waitingOnlyButton, {88, 27}, Qt::AlignTop);
    filters->addLayout(shop, 1, 1);
    addGap(bar, 5);

    // The command buttons side by side, each the full height of the row.
    auto *commands = new QHBoxLayout;
    commands->setSpacing(0);
    // The stretch added after the buttons keeps them at the top, 12 pixels down, whatever height
    // is spare.
    QVBoxLayout *commandRow = column(bar, 12);
    commandRow->addLayout(commands);
    commandRow->addStretch();
    searchButton = flatButton(this, "searchButton", QStringLiteral("검색(F1)"), StyleRole::MainCommand);
    exportButton = flatButton(this, "exportButton", QStringLiteral("엑셀(F5)"), StyleRole::ExportCommand);
    printButton = flatButton(this, "printButton", QStringLiteral("인쇄  F12"), StyleRole::SecondaryCommand);
    confirmButton = flatButton(this, "confirmButton", QStringLiteral("수신확인 F9"), StyleRole::SecondaryCommand);
    DesignedSizeItem::add(commands, searchButton, {80, 58});
    DesignedSizeItem::add(commands, exportButton, {80, 58});
    DesignedSizeItem::add(commands, printButton, {80, 58});
    // The four buttons take 80 + 80 + 80 + 90 = 330 pixels at the designed width.
    DesignedSizeItem::add(commands, confirmButton, {90, 58});
    addGap(bar, 5);

    // The fax number searched and, below it, the selection of waiting orders.
    QVBoxLayout *choice = column(bar, 15);
    choice->setSpacing(2);
    faxChoiceBox = make<QComboBox>(this, "faxChoiceBox");
    faxChoiceBox->setEditable(true);
    // Typed text is searched as it stands and is never added to the list of choices.
    faxChoiceBox->setInsertPolicy(QComboBox::NoInsert);
    faxChoiceBox->setFont(pixelFont(u"맑은 고딕", 16, true));
    // The minimum equals the designed width of 113, so this box does not give way on a narrow
    // window.
    faxChoiceBox->setMinimumWidth(113);
    DesignedSizeItem::add(choice, faxChoiceBox, {113, 28}, Qt::AlignLeft);
    selectWaitingButton =
        flatButton(this, "selectWaitingButton", QStringLiteral("수신대기 전체 선택"), StyleRole::MainCommand);
    selectWaitingButton->setFont(pixelFont(u"맑은 고딕", 12, true));
    selectWaitingButton->setToolTip(QStringLiteral("수신대기 전체 선택 (Ctrl+Shift+A)"));
    DesignedSizeItem::add(choice, selectWaitingButton, {131, 27});
    choice->addStretch();
    addGap(bar, 5);

    settingsButton = flatButton(this, "settingsButton", QStringLiteral("환경설정"), StyleRole::SecondaryCommand);
    QVBoxLayout *settingsRow = column(bar, 12);
    DesignedSizeItem::add(settingsRow, settingsButton, {95, 58});
    settingsRow->addStretch();
    addGap(bar, 13);
    // Any width beyond the design goes here, so the controls stay packed to the left.
    bar->addStretch();

    // It is not added to any layout and is hidden at once, so it takes no place in the bar.
    alertButton = make<QPushButton>(this, "alertButton");
    alertButton->hide();
}
