#pragma once

#include "db/DbConnection.h"
#include "config/AppConfig.h"
#include "orders/FaxNumberCondition.h"
#include "sms/SmsSettings.h"

#include <QWidget>
#include <memory>

class DataGrid;
class FlatButton;
class Panel;
class PopupNotifier;
class RadioGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTimer;

// The main window: search and command bar, order list, order detail, the
// account panel and the busy panel. Handlers keep the names of the events
// that raise them; each reads its controls, calls the core and applies the
// outcome.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(const AppConfig &config, QWidget *parent = nullptr);
    ~TForm1() override;

    DbConnection &dbase() { return *dbase_; }
    bool startupDone() const { return startupDone_; }
    // The interval at which a startup stopped by the database is tried again.
    static constexpr int kStartupRetryMs = 30000;
    QTimer *startupRetry() const { return startupRetry_; }

    // Handlers (called by controls, shortcut keys and one another).
    void FormShow();
    void FormResize();
    void btnSearchClick();
    void btnExcelClick();
    void ExportOrderSheet(const QString &jpno, const QString &jktel);
    void BitBtn2Click();
    void FlatButton2Click();
    void Button1Click();
    void Timer1Timer();
    void MSNPopUp1Click();
    void DataSource1DataChange();
    // The account panel.
    void BitBtn1Click();
    void ComboBox1Change();
    void FlatButton4Click();
    void FlatButton5Click();
    void FlatButton3Click();
    void RadioGroup2Click();
    void RadioGroup1Click();
    void edt_emailEnter();
    void FlatButton1Click();
    void FlatButton6Click();
    void SendVerificationSms(const QString &mobile, const QString &code);

    // The fax-number choice as ComboBox2 holds it.
    FaxChoice faxChoice() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void buildSearchBar();
    void buildGrids();
    void buildAccountPanel();
    void buildBusyPanel();
    void connectHandlers();
    // Runs a handler through the window's general error handling.
    bool guarded(const std::function<void()> &handler);
    // Startup steps from reading the registered numbers to arming the poll.
    void startupChecks();
    void loadAccount(const QString &number, bool takeFaxNumber);
    void startupEntries(const QString &list);

    std::unique_ptr<DbConnection> dbase_;
    bool shown_ = false;
    bool startupDone_ = false;
    bool pollErrorShown_ = false;
    // A startup that the database stopped is tried again until it completes.
    QTimer *startupRetry_ = nullptr;
    QString exportFolder_;
    SmsSettings smsSettings_;
    QString cremKey_;

public:
    // Controls, named as in the window definition.
    Panel *Panel1 = nullptr;
    Panel *pname2 = nullptr;
    QLabel *pname = nullptr;
    QLabel *Label1 = nullptr;
    QDateEdit *dtSDate = nullptr;
    QLabel *Label3 = nullptr;
    QDateEdit *dtEDate = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *echong = nullptr;
    FlatButton *btnSearch = nullptr;
    FlatButton *btnExcel = nullptr;
    FlatButton *BitBtn2 = nullptr;
    FlatButton *FlatButton2 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    FlatButton *BitBtn1 = nullptr;
    QPushButton *Button1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    Panel *Panel2 = nullptr;
    Panel *Panel3 = nullptr;
    DataGrid *dbglist = nullptr;
    DataGrid *dblist = nullptr;

    Panel *ppass = nullptr;
    Panel *Panel5 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    FlatButton *FlatButton4 = nullptr;
    FlatButton *FlatButton5 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *edteno = nullptr;
    FlatButton *FlatButton3 = nullptr;
    QLabel *Label12 = nullptr;
    QLineEdit *edt_hpno = nullptr;
    QLabel *Label11 = nullptr;
    QLineEdit *edt_confirmNO = nullptr;
    FlatButton *FlatButton6 = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *edt_name = nullptr;
    FlatButton *FlatButton1 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *edtpass = nullptr;
    QLabel *Label5 = nullptr;
    RadioGroup *RadioGroup2 = nullptr;
    QLabel *Label9 = nullptr;
    RadioGroup *RadioGroup1 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *edt_email = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *efaxno = nullptr;
    QLineEdit *epass = nullptr;

    Panel *pnl_Gage = nullptr;
    QLabel *Ani_Loading = nullptr;
    QTimer *Timer1 = nullptr;
    PopupNotifier *MSNPopUp1 = nullptr;
};
