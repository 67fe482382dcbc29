// Receipt confirmation and the new-order poll with its alert.
#include "MainWindow.h"

#include "widgets/DataGrid.h"
#include "widgets/Guarded.h"
#include "widgets/PopupNotifier.h"
#include "widgets/UserMessages.h"
#include "widgets/WindowOperations.h"
#include "widgets/Beep.h"
#include "receipt/NewOrderPoll.h"
#include "receipt/ReceiptConfirmation.h"

#include <QLineEdit>
#include <QTimer>
#include <QTableView>

void TForm1::FlatButton2Click()
{
    Query &list = dbase_->qrylist;
    ReceiptConfirmation::confirm(dbase_->serq, ReceiptConfirmation::currentKey(list), QTime::currentTime());
    const QString jpno = list.field(QStringLiteral("jpno"));
    btnSearchClick();
    list.locate(QStringLiteral("jpno"), jpno);
    dbglist->setFocus();
}

void TForm1::Timer1Timer()
{
    Timer1->stop();
    Timer1->setInterval(NewOrderPoll::kInterval);
    try {
        const NewOrderPoll::Result result = NewOrderPoll::run(dbase_->qryTemp, faxChoice(), QDate::currentDate());
        if (result.ran)
            efaxno->setText(result.lastNumber);
        if (result.waitingOrders > 0) {
            btnSearchClick();
            Button1Click();
        }
        pollErrorShown_ = false;
    } catch (...) {
        // A failed poll must not silence the alerts for the rest of the run:
        // the timer goes on, and the error is shown once until a poll succeeds.
        Timer1->start();
        if (!pollErrorShown_) {
            pollErrorShown_ = true;
            UserMessages::current().error(this, errorText(std::current_exception()));
        }
        return;
    }
    Timer1->start();
}

void TForm1::Button1Click()
{
    MSNPopUp1->text.clear();
    MSNPopUp1->text = NewOrderPoll::alertText();
    MSNPopUp1->show();
    for (int i = 0; i < 3; ++i) {
        WaitWithMessages(500);
        SoundBeep();
    }
}

void TForm1::MSNPopUp1Click()
{
    btnSearchClick();
}
