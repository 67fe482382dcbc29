#include "MainWindow.h"

#include "account/ClientSettings.h"
#include "account/StartupCheck.h"
#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/Guarded.h"
#include "widgets/Panel.h"
#include "widgets/PopupNotifier.h"
#include "widgets/RadioGroup.h"
#include "widgets/UserMessages.h"
#include "widgets/BusyIndicator.h"
#include "text/TextHelpers.h"
#include "widgets/WindowOperations.h"
#include "widgets/WindowStyling.h"
#include "orders/OrderDetail.h"
#include "orders/OrderSearch.h"
#include "platform/FileVersion.h"
#include "platform/Registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionViewItem>
#include <QTimer>

TForm1::TForm1(const AppConfig &config, QWidget *parent)
    : QWidget(parent), dbase_(std::make_unique<DbConnection>(config.database)), exportFolder_(config.exportFolder),
      smsSettings_(SmsSettings::load(AppConfig::defaultPath())), cremKey_(config.cremKey)
{
    BusyIndicator::setAnimationFile(config.animationFile);
    buildWindow();
    connectHandlers();
}

TForm1::~TForm1() = default;

bool TForm1::guarded(const std::function<void()> &handler)
{
    return runGuarded(this, handler);
}

void TForm1::connectHandlers()
{
    auto on = [this](auto *sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    on(btnSearch, &QAbstractButton::clicked, &TForm1::btnSearchClick);
    on(btnExcel, &QAbstractButton::clicked, &TForm1::btnExcelClick);
    on(BitBtn2, &QAbstractButton::clicked, &TForm1::BitBtn2Click);
    on(FlatButton2, &QAbstractButton::clicked, &TForm1::FlatButton2Click);
    on(BitBtn1, &QAbstractButton::clicked, &TForm1::BitBtn1Click);
    on(Button1, &QAbstractButton::clicked, &TForm1::Button1Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer); // reports its own errors
    on(MSNPopUp1, &PopupNotifier::clicked, &TForm1::MSNPopUp1Click);
    on(FlatButton1, &QAbstractButton::clicked, &TForm1::FlatButton1Click);
    on(FlatButton3, &QAbstractButton::clicked, &TForm1::FlatButton3Click);
    on(FlatButton4, &QAbstractButton::clicked, &TForm1::FlatButton4Click);
    on(FlatButton5, &QAbstractButton::clicked, &TForm1::FlatButton5Click);
    on(FlatButton6, &QAbstractButton::clicked, &TForm1::FlatButton6Click);
    on(ComboBox1, qOverload<int>(&QComboBox::activated), &TForm1::ComboBox1Change);
    on(RadioGroup2, &RadioGroup::changed, &TForm1::RadioGroup2Click);
    on(RadioGroup1, &RadioGroup::changed, &TForm1::RadioGroup1Click);
    on(&dbase_->qrylist, &Query::changed, &TForm1::DataSource1DataChange);

    // The four actions: their keys work wherever the focus is in the window.
    const std::pair<Qt::Key, void (TForm1::*)()> actions[] = {
        {Qt::Key_F1, &TForm1::btnSearchClick},
        {Qt::Key_F5, &TForm1::btnExcelClick},
        {Qt::Key_F12, &TForm1::BitBtn2Click},
        {Qt::Key_F9, &TForm1::FlatButton2Click},
    };
    for (const auto &[key, handler] : actions) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        on(shortcut, &QShortcut::activated, handler);
    }

    // A database that was away at startup: the checks, the first search and
    // the poll follow once it answers again (an error is not shown twice).
    startupRetry_ = new QTimer(this);
    startupRetry_->setSingleShot(true);
    connect(startupRetry_, &QTimer::timeout, this, [this] {
        try {
            startupChecks();
        } catch (...) {
            startupRetry_->start(kStartupRetryMs);
        }
    });

    echong->installEventFilter(this);
    edt_email->installEventFilter(this);

    dbglist->setQuery(&dbase_->qrylist);
    dblist->setQuery(&dbase_->qrydetail);
    // The "NO" column: the number of the line as shown, centred, 2 pixels below the cell top.
    dblist->setAfterDrawCell([](QPainter &p, const QRect &cell, int row, int column, const QStyleOptionViewItem &style) {
        if (column != 0)
            return;
        const QString text = QString::number(row + 1);
        p.setFont(style.font);
        const bool selected = style.state.testFlag(QStyle::State_Selected);
        p.setPen(style.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics metrics(style.font);
        const int x = cell.left() + (cell.width() - metrics.horizontalAdvance(text)) / 2;
        p.drawText(x, cell.top() + 2 + metrics.ascent(), text);
    });
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // After the window is on screen, as the old client's show event did.
    QTimer::singleShot(0, this, [this] {
        if (!guarded([this] { FormShow(); }))
            startupRetry_->start(kStartupRetryMs);
        startupDone_ = true;
    });
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize()
{
    CenterControls(this, {ppass, pnl_Gage});
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == echong && event->type() == QEvent::KeyPress) {
        // echongKeyPress: Enter searches, Escape moves to the end date.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { btnSearchClick(); });
            return true;
        }
        if (key == Qt::Key_Escape) {
            dtEDate->setFocus();
            return true;
        }
    }
    if (watched == edt_email && event->type() == QEvent::FocusIn)
        guarded([this] { edt_emailEnter(); });
    return QWidget::eventFilter(watched, event);
}

FaxChoice TForm1::faxChoice() const
{
    FaxChoice choice;
    for (int i = 0; i < ComboBox2->count(); ++i)
        choice.items << ComboBox2->itemText(i);
    // Text typed into the box instead of a picked item selects nothing.
    const int index = ComboBox2->currentIndex();
    choice.selected = index >= 0 && ComboBox2->currentText() == ComboBox2->itemText(index)
                          ? index
                          : int(choice.items.indexOf(ComboBox2->currentText()));
    return choice;
}

void TForm1::FormShow()
{
    dtSDate->setDate(QDate::currentDate().addDays(-1));
    dtEDate->setDate(QDate::currentDate());
    StyleWindow(this);

    startupChecks();
}

void TForm1::startupChecks()
{
    const QString list = ReadRegString(ClientSettings::key(), ClientSettings::numbersName());
    if (list.isEmpty()) {
        ppass->show();
        ppass->raise();
        edteno->setFocus();
    } else {
        setWindowTitle(StartupCheck::designCaption() + QLatin1Char(' '));
        ComboBox2->clear();
        ComboBox2->addItem(FaxChoice::allItem());
        ComboBox1->clear();
        ListBox1->clear();
        startupEntries(list);
        ComboBox2->setCurrentIndex(0);
        btnSearchClick();
        Timer1->start(1000);
    }
    Label10->setText(FileVersionText());
    Label10->adjustSize();
}

void TForm1::startupEntries(const QString &list)
{
    for (const ClientSettings::Entry &entry : ClientSettings::parse(list)) {
        efaxno->setText(entry.number);
        epass->setText(entry.password);
        const StartupCheck::Result r = StartupCheck::check(dbase_->serq, entry);
        const auto openPanel = [&](const QString &message) {
            UserMessages::current().inform(this, message);
            ppass->show();
            ppass->raise();
            edt_name->setText(r.account.ccname);
            edt_email->setText(r.account.cemail);
            edteno->setText(entry.number);
            edtpass->setFocus();
        };
        switch (r.verdict) {
        case StartupCheck::Verdict::NoPassword:
            ComboBox1->addItem(entry.number);
            ListBox1->addItem(QString());
            openPanel(StartupCheck::noPasswordMessage());
            break;
        case StartupCheck::Verdict::WrongPassword:
            ComboBox1->addItem(entry.number);
            ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
            ListBox1->addItem(QString());
            ListBox1->setCurrentRow(ListBox1->count() - 1);
            openPanel(StartupCheck::wrongPasswordMessage());
            break;
        case StartupCheck::Verdict::Verified:
            edt_name->setText(r.account.ccname);
            edt_email->setText(r.account.cemail);
            RadioGroup2->setItemIndex(r.account.receiveMethod());
            ComboBox2->addItem(entry.number);
            ComboBox1->addItem(entry.number);
            ListBox1->addItem(entry.text);
            break;
        }
        setWindowTitle(TrimText(windowTitle() + QLatin1Char(' ') + entry.number));
        RadioGroup1->setItemIndex(textToInt(ReadRegString(ClientSettings::key(), ClientSettings::sortName())));
    }
}

void TForm1::btnSearchClick()
{
    OrderSearchRequest request{dtSDate->date(), dtEDate->date(), faxChoice(), echong->text()};
    switch (OrderSearch::check(request)) {
    case SearchOutcome::NothingToSearch:
        return;
    case SearchOutcome::PeriodTooLong:
        UserMessages::current().inform(this, OrderSearch::periodTooLongMessage());
        return;
    case SearchOutcome::Opened:
        break;
    }
    const SearchResult result = OrderSearch::run(dbase_->qrylist, request);
    efaxno->setText(result.lastNumber);
}

void TForm1::DataSource1DataChange()
{
    OrderDetail::open(dbase_->qrydetail, OrderDetail::currentKey(dbase_->qrylist));
}

