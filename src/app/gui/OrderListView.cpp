#include "OrderListView.h"

#include "WindowControls.h"

#include "widgets/DataGrid.h"
#include "widgets/StyleRole.h"

OrderListView::OrderListView(QWidget *parent) : Panel(parent)
{
    setObjectName(QStringLiteral("orderListPanel"));
    grid_ = WindowControls::fillingGrid(this, "orderList", StyleRole::OrderListGrid);
    grid_->setColumns({
        {QStringLiteral("jdate"), QStringLiteral("날짜"), 92},
        {QStringLiteral("jpno"), QStringLiteral("순번"), 63},
        {QStringLiteral("jsenddate"), QStringLiteral("전송일"), 96, false},
        {QStringLiteral("JTIME"), QStringLiteral("입력"), 58},
        {QStringLiteral("jsendtime"), QStringLiteral("수신"), 54},
        {QStringLiteral("jktel"), QStringLiteral("수신번호"), 104},
        {QStringLiteral("mname"), QStringLiteral("거래처명"), 165},
        // Narrower than the numbers once needed, so that with the order
        // number shown 결과 still fits the designed width.
        {QStringLiteral("MOTEL"), QStringLiteral("거래처 전화"), 115},
        {QStringLiteral("MOFAX"), QStringLiteral("거래처 팩스"), 115},
        {QStringLiteral("jkddname"), QStringLiteral("담당자"), 95},
        {QStringLiteral("jendmsg"), QStringLiteral("메세지"), 75},
        {QStringLiteral("result"), QStringLiteral("결과"), 70},
    });
    // Several orders can be selected for the commands (Ctrl, Shift, Ctrl+A).
    grid_->setMultiSelect(true);
}
