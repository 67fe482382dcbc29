#include "OrderListView.h"

#include "WindowControls.h"

#include "orders/OrderFields.h"
#include "widgets/DataGrid.h"
#include "widgets/StyleRole.h"

OrderListView::OrderListView(QWidget *parent) : Panel(parent)
{
    setObjectName(QStringLiteral("orderListPanel"));
    grid_ = WindowControls::fillingGrid(this, "orderList", StyleRole::OrderListGrid);
    grid_->setColumns({
        {OrderFields::date, QStringLiteral("날짜"), 92},
        {OrderFields::orderNumber, QStringLiteral("순번"), 63},
        {OrderFields::sentDate, QStringLiteral("전송일"), 96, false},
        {OrderFields::time, QStringLiteral("입력"), 58},
        {OrderFields::sentTime, QStringLiteral("수신"), 54},
        {OrderFields::faxNumber, QStringLiteral("수신번호"), 104},
        {OrderFields::shopName, QStringLiteral("거래처명"), 165},
        // Narrower than the numbers once needed, so that with the order
        // number shown 결과 still fits the designed width.
        {OrderFields::shopTel, QStringLiteral("거래처 전화"), 115},
        {OrderFields::shopFax, QStringLiteral("거래처 팩스"), 115},
        {OrderFields::message, QStringLiteral("담당자"), 95},
        {OrderFields::stateMessage, QStringLiteral("메세지"), 75},
        {OrderFields::stateLabel, QStringLiteral("결과"), 70},
    });
    // Several orders can be selected for the commands (Ctrl, Shift, Ctrl+A).
    grid_->setMultiSelect(true);
}
