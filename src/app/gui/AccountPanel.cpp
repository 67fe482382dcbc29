// The account panel's handlers: this machine's registered numbers and the
// account of the selected one.
#include "MainWindow.h"

#include "account/AccountSave.h"
#include "account/ClientAccount.h"
#include "sms/SmsGateway.h"
#include "account/VerificationRequest.h"
#include "widgets/FlatButton.h"
#include "widgets/UserMessages.h"
#include "AppError.h"
#include "account/ClientSettings.h"
#include "widgets/RadioGroup.h"
#include "widgets/Panel.h"
#include "widgets/InputMode.h"
#include "platform/Registry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

void TForm1::loadAccount(const QString &number, bool takeFaxNumber)
{
    const ClientAccount account = ClientAccount::load(dbase_->serq, number);
    edt_name->setText(account.ccname);
    edt_email->setText(account.cemail);
    RadioGroup2->setItemIndex(account.receiveMethod());
    if (takeFaxNumber)
        edteno->setText(account.cofax);
}

void TForm1::BitBtn1Click()
{
    edt_hpno->clear();
    edt_confirmNO->clear();
    ComboBox1->setVisible(true);
    const QList<ClientSettings::Entry> entries =
        ClientSettings::parse(ReadRegString(ClientSettings::key(), ClientSettings::numbersName()));
    ComboBox1->clear();
    ListBox1->clear();
    for (const ClientSettings::Entry &entry : entries) {
        efaxno->setText(entry.number);
        epass->setText(entry.password);
        loadAccount(entry.number, false);
        ComboBox1->addItem(entry.number);
        ListBox1->addItem(entry.text);
        ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
        ListBox1->setCurrentRow(ListBox1->count() - 1);
    }
    ppass->show();
    ppass->raise();
    edteno->setText(efaxno->text());
    edtpass->setFocus();
}

void TForm1::ComboBox1Change()
{
    const int index = ComboBox1->currentIndex();
    if (index < 0 || ComboBox1->currentText() != ComboBox1->itemText(index))
        return; // typed, not picked
    ListBox1->setCurrentRow(index);
    const QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    const auto entries = ClientSettings::parse(item->text());
    efaxno->setText(entries.isEmpty() ? QString() : entries.first().number);
    epass->setText(entries.isEmpty() ? QString() : entries.first().password);
    loadAccount(efaxno->text(), true);
}

void TForm1::FlatButton4Click()
{
    ComboBox1->setVisible(false);
    edt_name->clear();
    edteno->clear();
    edtpass->clear();
    edt_email->clear();
    RadioGroup2->setItemIndex(0);
    edteno->setFocus();
}

void TForm1::FlatButton5Click()
{
    const int i = ComboBox1->currentIndex();
    if (i < 0 || i >= ComboBox1->count())
        return;
    ComboBox1->removeItem(i);
    ComboBox1->setCurrentIndex(i > 0 ? i - 1 : 0);
    if (i + 1 < ComboBox2->count())
        ComboBox2->removeItem(i + 1);
    ComboBox2->setCurrentIndex(0);
    if (i < ListBox1->count())
        delete ListBox1->takeItem(i);
    if (ListBox1->count() == 0) {
        edteno->clear();
        edtpass->clear();
        edt_name->clear();
        WriteRegString(ClientSettings::key(), ClientSettings::numbersName(), QString());
        return;
    }
    ListBox1->setCurrentRow(i > 0 ? i - 1 : 0);
    const auto parts = ClientSettings::parse(ListBox1->currentItem()->text());
    edteno->setText(parts.isEmpty() ? QString() : parts.first().number);
    edtpass->setText(parts.isEmpty() ? QString() : parts.first().password);
    edt_name->clear();
    QStringList kept;
    for (int row = 0; row < ListBox1->count(); ++row) {
        if (!ListBox1->item(row)->text().isEmpty())
            kept << ListBox1->item(row)->text();
    }
    WriteRegString(ClientSettings::key(), ClientSettings::numbersName(), kept.join(QLatin1Char(',')));
}

void TForm1::FlatButton3Click()
{
    ppass->hide();
}

void TForm1::RadioGroup2Click()
{
    edt_email->setVisible(RadioGroup2->itemIndex() == 2);
}

void TForm1::RadioGroup1Click()
{
    WriteRegString(ClientSettings::key(), ClientSettings::sortName(), QString::number(qMax(0, RadioGroup1->itemIndex())));
}

void TForm1::edt_emailEnter()
{
    SetInputMode(false);
}

void TForm1::FlatButton1Click()
{
    AccountSave::Form form;
    form.faxNumber = edteno->text();
    form.password = edtpass->text();
    form.name = edt_name->text();
    form.email = edt_email->text();
    form.code = edt_confirmNO->text();
    form.receiveMethod = qMax(0, RadioGroup2->itemIndex());
    for (int i = 0; i < ListBox1->count(); ++i)
        form.entries << ListBox1->item(i)->text();
    form.selectedEntry = ListBox1->currentRow();

    const AccountSave::Outcome outcome = AccountSave::save(*dbase_, form, QDateTime::currentDateTime());
    if (!outcome.number.isEmpty())
        edteno->setText(outcome.number); // cleaned once the input checks passed
    if (!outcome.saved) {
        UserMessages::current().inform(this, outcome.message);
        switch (outcome.focus) {
        case AccountSave::Focus::FaxNumber: edteno->setFocus(); break;
        case AccountSave::Focus::Password: edtpass->setFocus(); break;
        case AccountSave::Focus::Code:
            edt_confirmNO->selectAll();
            edt_confirmNO->setFocus();
            break;
        case AccountSave::Focus::None: break;
        }
        return;
    }
    if (!outcome.created) {
        for (int i = ListBox1->count(); i < outcome.entries.size(); ++i)
            ListBox1->addItem(outcome.entries.at(i));
    }
    WriteRegString(ClientSettings::key(), ClientSettings::numbersName(), outcome.listText);
    efaxno->setText(outcome.number);
    ppass->hide();
    if (outcome.created)
        return;
    ComboBox2->clear();
    ComboBox2->addItem(FaxChoice::allItem());
    ComboBox2->addItems(ClientSettings::readNumbers());
    ComboBox2->setCurrentIndex(0);
    edt_hpno->clear();
    edt_confirmNO->clear();
}

void TForm1::FlatButton6Click()
{
    VerificationRequest::Form form;
    form.faxNumber = edteno->text();
    form.mobile = edt_hpno->text();
    form.name = edt_name->text();
    form.password = edtpass->text();
    form.email = edt_email->text();
    form.receiveMethod = qMax(0, RadioGroup2->itemIndex());
    const VerificationRequest::Outcome checked = VerificationRequest::check(form);
    if (!checked.passed) {
        UserMessages::current().inform(this, checked.message);
        (checked.focus == VerificationRequest::Focus::FaxNumber ? edteno : edt_hpno)->setFocus();
        return;
    }
    FlatButton6->hide(); // one code a run, for a code that went out
    edteno->setText(checked.number);
    const QString code = VerificationRequest::store(*dbase_, form, checked.number, QDateTime::currentDateTime(), cremKey_);
    edt_confirmNO->selectAll();
    edt_confirmNO->setFocus();
    SendVerificationSms(edt_hpno->text(), code);
}

void TForm1::SendVerificationSms(const QString &mobile, const QString &code)
{
    try {
        const SmsGatewayProxy proxy = CreateSmsGatewayProxy(true, QString(), smsSettings_);
        proxy.SendMessage({QString(), VerificationRequest::receivingNumber(mobile), VerificationRequest::messageText(code),
                           QString(), QString()});
    } catch (const AppError &error) {
        // The user would wait for a code that never comes: say so, and let
        // them ask again.
        FlatButton6->show();
        UserMessages::current().inform(this, QStringLiteral("인증번호 문자를 보내지 못했습니다. 잠시 후 다시 요청해 주세요.\n") + error.message());
    }
}
