// The account panel's handlers: this machine's registered numbers and the
// account of the selected one.
#include "MainWindow.h"

#include "account/ClientAccount.h"
#include "account/ClientSettings.h"
#include "gui/RadioGroup.h"
#include "gui/Panel.h"
#include "platform/InputMode.h"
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

// Saving and the verification code come with the account commands.
void TForm1::FlatButton1Click() {}
void TForm1::FlatButton6Click() {}
