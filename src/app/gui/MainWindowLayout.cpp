// The main window's controls: each with its object name, position,
// caption, font and "Tag" (the styling pass reads the tag).
#include "MainWindow.h"

#include "account/StartupCheck.h"

#include "widgets/DataGrid.h"
#include "widgets/DatePicker.h"
#include "widgets/FlatButton.h"
#include "widgets/Panel.h"
#include "widgets/PopupNotifier.h"
#include "widgets/RadioGroup.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QFont makeFont(const char16_t *family, int pixels, bool bold = false)
{
    QFont f(QString::fromUtf16(family));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

template <class T>
T *make(QWidget *parent, const char *name, int left, int top, int width = -1, int height = -1)
{
    T *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->move(left, top);
    if (width > 0 || height > 0) {
        w->adjustSize();
        w->resize(width > 0 ? width : w->width(), height > 0 ? height : w->height());
    }
    return w;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, const QFont &f)
{
    auto *l = make<QLabel>(parent, name, left, top);
    l->setText(text);
    l->setFont(f);
    l->adjustSize();
    return l;
}

FlatButton *flatButton(QWidget *parent, const char *name, const QString &text, int tag, int left, int top,
                       int width, int height)
{
    auto *b = make<FlatButton>(parent, name, left, top, width, height);
    b->setText(text);
    b->setProperty("Tag", tag);
    b->setFont(makeFont(u"맑은 고딕", 13, true));
    return b;
}

QLineEdit *edit(QWidget *parent, const char *name, int left, int top, int width, const QFont &f)
{
    auto *e = make<QLineEdit>(parent, name, left, top);
    e->setFont(f);
    e->resize(width, e->sizeHint().height());
    return e;
}

QDateEdit *datePicker(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *d = make<DatePicker>(parent, name, left, top);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    d->setCalendarPopup(true);
    d->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea)); // the calendar's month and day names
    d->setFont(makeFont(u"굴림", 16, true));
    d->resize(width, 26);
    return d;
}

} // namespace

void MainWindow::buildWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(StartupCheck::designCaption());
    // Resizable; the search bar keeps its controls in view.
    resize(1028, 713 + kStatusBarHeight);
    setMinimumSize(1028, 400);
    setFont(makeFont(u"맑은 고딕", 11));

    buildSearchBar();
    buildGrids();
    buildStatusBar();
    buildAccountPanel();
    buildBusyPanel();

    pollTimer_ = new QTimer(this);
    pollTimer_->setObjectName(QStringLiteral("Timer1"));

    newOrderPopup_ = new PopupNotifier(this);
    newOrderPopup_->setObjectName(QStringLiteral("newOrderPopup"));
    newOrderPopup_->text = QStringLiteral("text");
}

void MainWindow::layOutWindow()
{
    searchBar_->resize(width(), searchBar_->height());
    const int top = searchBar_->height();
    splitter_->setGeometry(0, top, width(), qMax(0, height() - top - kStatusBarHeight));
    statusBar_->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

void MainWindow::buildSearchBar()
{
    searchBar_ = make<Panel>(this, "Panel1", 0, 0, 1028, 77);
    titlePanel_ = make<Panel>(searchBar_, "pname2", 1, 1, 115, 75);
    titlePanel_->setProperty("Tag", -1);
    titlePanel_->setColor(QColor(1, 91, 193));
    titlePanel_->setBevelOuter(Panel::Bevel::Lowered);
    titleLabel_ = make<QLabel>(titlePanel_, "pname", 0, 0, 115, 75);
    titleLabel_->setText(QStringLiteral("팩스 조회"));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFont(makeFont(u"맑은 고딕", 17, true));
    titleLabel_->setStyleSheet(QStringLiteral("color: white;"));

    periodLabel_ = label(searchBar_, "Label1", QStringLiteral("기간"), 139, 18, makeFont(u"굴림", 16, true));
    fromDate_ = datePicker(searchBar_, "dtSDate", 182, 16, 118);
    periodDash_ = label(searchBar_, "Label3", QStringLiteral("~"), 308, 21, makeFont(u"맑은 고딕", 11));
    toDate_ = datePicker(searchBar_, "dtEDate", 326, 16, 118);
    shopLabel_ = label(searchBar_, "Label2", QStringLiteral("거래처"), 122, 50, makeFont(u"굴림", 16, true));
    // Narrower than the row, to leave room for the 수신대기만 toggle; digits
    // alone are taken as an order number.
    shopFilter_ = edit(searchBar_, "echong", 181, 46, 171, makeFont(u"굴림", 16));
    shopFilter_->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    shopFilter_->setPlaceholderText(QStringLiteral("거래처명 또는 순번"));
    shopFilter_->setToolTip(QStringLiteral("거래처명의 일부, 또는 주문 순번(숫자만)을 넣고 Enter"));
    waitingOnlyButton_ = flatButton(searchBar_, "btnWaitingOnly", QStringLiteral("수신대기만"), -1, 356, 46, 88, 27);
    waitingOnlyButton_->setFont(makeFont(u"맑은 고딕", 12, true));
    waitingOnlyButton_->setCheckable(true);
    waitingOnlyButton_->setToolTip(QStringLiteral("수신대기 주문만 보기 (F8)"));

    searchButton_ = flatButton(searchBar_, "btnSearch", QStringLiteral("검색(F1)"), -1, 449, 13, 80, 58);
    exportButton_ = flatButton(searchBar_, "btnExcel", QStringLiteral("엑셀(F5)"), -2, 528, 13, 81, 58);
    printButton_ = flatButton(searchBar_, "BitBtn2", QStringLiteral("인쇄  F12"), -3, 608, 13, 81, 58);
    confirmButton_ = flatButton(searchBar_, "FlatButton2", QStringLiteral("수신확인 F9"), -3, 688, 13, 91, 58);

    faxChoiceBox_ = make<QComboBox>(searchBar_, "ComboBox2", 784, 16);
    faxChoiceBox_->setEditable(true);
    faxChoiceBox_->setInsertPolicy(QComboBox::NoInsert);
    faxChoiceBox_->setFont(makeFont(u"맑은 고딕", 16, true));
    faxChoiceBox_->resize(113, 28);

    // Below the fax choice: selects every waiting order listed.
    selectWaitingButton_ = flatButton(searchBar_, "btnSelectWaiting", QStringLiteral("수신대기 전체 선택"), -1, 784, 46, 131, 27);
    selectWaitingButton_->setFont(makeFont(u"맑은 고딕", 12, true));
    selectWaitingButton_->setToolTip(QStringLiteral("수신대기 전체 선택 (Ctrl+Shift+A)"));
    settingsButton_ = flatButton(searchBar_, "BitBtn1", QStringLiteral("환경설정"), -3, 920, 13, 95, 58);
    alertButton_ = make<QPushButton>(searchBar_, "Button1", 0, 0);
    alertButton_->hide();
}

void MainWindow::buildGrids()
{
    splitter_ = make<QSplitter>(this, "Splitter1", 0, 77, 1028, 713 - 77);
    splitter_->setOrientation(Qt::Vertical);
    splitter_->setHandleWidth(3);
    splitter_->setChildrenCollapsible(false);
    orderListPanel_ = new Panel(splitter_);
    orderListPanel_->setObjectName(QStringLiteral("Panel2"));
    orderLinesPanel_ = new Panel(splitter_);
    orderLinesPanel_->setObjectName(QStringLiteral("Panel3"));
    splitter_->setSizes({241, 713 - 77 - 241 - 3});

    auto fill = [](Panel *panel, QWidget *child) {
        auto *layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
    };

    orderListGrid_ = new DataGrid(orderListPanel_);
    orderListGrid_->setObjectName(QStringLiteral("dbglist"));
    orderListGrid_->setProperty("Tag", -1);
    orderListGrid_->setColumns({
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
    orderListGrid_->setMultiSelect(true);
    fill(orderListPanel_, orderListGrid_);

    orderLinesGrid_ = new DataGrid(orderLinesPanel_);
    orderLinesGrid_->setObjectName(QStringLiteral("dblist"));
    orderLinesGrid_->setProperty("Tag", -2);
    orderLinesGrid_->setColumns({
        {QString(), QStringLiteral("NO"), 51, true, QString(), false, true},
        {QStringLiteral("jisbn"), QStringLiteral("바코드"), 111},
        {QStringLiteral("jdname"), QStringLiteral("도서명"), 442},
        {QStringLiteral("jqnty"), QStringLiteral("수량"), 61, true, QStringLiteral("##,#0"), true},
        {QStringLiteral("jcname"), QStringLiteral("출판사"), 119},
        {QStringLiteral("jsucost"), QStringLiteral("정가"), 82, true, QStringLiteral("##,#0")},
        {QStringLiteral("jbigo"), QStringLiteral("비고"), 120},
        // Shown only for an order of several shop groups (each group's lines
        // together), beside the number, where it is seen without scrolling.
        {QStringLiteral("mname"), QStringLiteral("거래처"), 110, false},
    });
    orderLinesGrid_->view()->horizontalHeader()->moveSection(kShopColumn, 1);
    orderLinesGrid_->setSortByTitle(true);
    orderLinesGrid_->setMultiSelect(true);
    fill(orderLinesPanel_, orderLinesGrid_);
}

void MainWindow::buildAccountPanel()
{
    accountPanel_ = make<Panel>(this, "ppass", 248, 143, 572, 530);
    accountPanel_->hide();
    const QFont bold15 = makeFont(u"맑은 고딕", 15, true);

    accountTitle_ = make<Panel>(accountPanel_, "Panel5", 1, 1, 570, 35);
    accountTitle_->setCaption(QStringLiteral("수신 팩스번호 등록"));
    accountTitle_->setColor(QColor(13, 62, 163));
    accountTitle_->setBevelOuter(Panel::Bevel::Lowered);
    accountTitle_->setFont(makeFont(u"맑은 고딕", 16, true));
    QPalette white = accountTitle_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    accountTitle_->setPalette(white);

    accountNotes_ = make<QPlainTextEdit>(accountPanel_, "Memo1", 8, 43, 550, 150);
    accountNotes_->setReadOnly(true);
    accountNotes_->setFont(bold15);
    accountNotes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    accountNotes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    accountNotes_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    accountNotes_->setPlainText(QStringList{
        QStringLiteral("* 지역번호를 포함하여 수신받는 팩스 번호를 넣어주세요(예:021112222)"),
        QStringLiteral("* 수신번호가 2개 이상일 경우 추가 버튼으로 입력해주세요"),
        QStringLiteral("* 비밀번호는 숫자 4자리로 입력하여 주세요."),
        QStringLiteral("* 팩스 수신 방법을 수신프로그램으로 설정시 일반팩스로 전송되지 않고"),
        QStringLiteral("   엑셀변환,인쇄,수신확인 버튼을 클릭시 수신처리됩니다."),
        QString(),
        QStringLiteral("문의 : 벨모라 02-338-6655"),
    }.join(QLatin1Char('\n')));

    registeredNumberBox_ = make<QComboBox>(accountPanel_, "ComboBox1", 128, 200);
    registeredNumberBox_->setEditable(true);
    registeredNumberBox_->setInsertPolicy(QComboBox::NoInsert);
    registeredNumberBox_->setFont(makeFont(u"맑은 고딕", 16, true));
    registeredNumberBox_->resize(217, 28);
    addNumberButton_ = flatButton(accountPanel_, "FlatButton4", QStringLiteral("수신팩스번호 추가"), -1, 351, 195, 146, 34);
    deleteNumberButton_ = flatButton(accountPanel_, "FlatButton5", QStringLiteral("삭제"), -1, 497, 195, 48, 34);

    faxNumberLabel_ = label(accountPanel_, "Label7", QStringLiteral("수신 팩스 번호"), 54, 235, bold15);
    faxNumberEdit_ = edit(accountPanel_, "edteno", 157, 233, 222, bold15);
    closeAccountButton_ = flatButton(accountPanel_, "FlatButton3", QStringLiteral("나가기"), -1, 487, 240, 74, 89);
    mobileLabel_ = label(accountPanel_, "Label12", QStringLiteral("핸드폰번호"), 79, 264, bold15);
    mobileEdit_ = edit(accountPanel_, "edt_hpno", 157, 261, 168, bold15);
    codeLabel_ = label(accountPanel_, "Label11", QStringLiteral("인증번호"), 94, 290, bold15);
    codeEdit_ = edit(accountPanel_, "edt_confirmNO", 157, 289, 60, bold15);
    requestCodeButton_ = flatButton(accountPanel_, "FlatButton6", QStringLiteral("인증번호 요청"), -1, 223, 289, 101, 26);
    nameLabel_ = label(accountPanel_, "Label8", QStringLiteral("수신처명"), 94, 323, bold15);
    nameEdit_ = edit(accountPanel_, "edt_name", 157, 321, 222, bold15);
    saveAccountButton_ = flatButton(accountPanel_, "FlatButton1", QStringLiteral("저장"), -1, 383, 320, 74, 57);
    passwordLabel_ = label(accountPanel_, "Label4", QStringLiteral("비밀 번호"), 89, 354, bold15);
    passwordEdit_ = edit(accountPanel_, "edtpass", 157, 352, 222, bold15);
    passwordEdit_->setEchoMode(QLineEdit::Password);

    receiveMethodLabel_ = label(accountPanel_, "Label5", QStringLiteral("팩스 수신 방법"), 54, 402, bold15);
    receiveMethodGroup_ = make<RadioGroup>(accountPanel_, "RadioGroup2", 158, 383, 185, 105);
    receiveMethodGroup_->setFont(bold15);
    receiveMethodGroup_->setItems({QStringLiteral("일반팩스"), QStringLiteral("팩스수신프로그램"), QStringLiteral("이메일")});
    receiveMethodGroup_->setItemIndex(0);
    sortLabel_ = label(accountPanel_, "Label9", QStringLiteral("상세 내역 정렬"), 378, 395, bold15);
    sortLabel_->hide();
    sortGroup_ = make<RadioGroup>(accountPanel_, "RadioGroup1", 374, 413, 187, 70);
    sortGroup_->setFont(bold15);
    sortGroup_->setItems({QStringLiteral("도서명순"), QStringLiteral("출판사순"), QStringLiteral("바코드순"),
                           QStringLiteral("비고순")},
                          2);
    sortGroup_->setItemIndex(0);
    sortGroup_->hide();
    emailLabel_ = label(accountPanel_, "Label6", QStringLiteral("이메일주소"), 79, 501, bold15);
    emailEdit_ = edit(accountPanel_, "edt_email", 157, 496, 222, bold15);
    versionLabel_ = label(accountPanel_, "Label10", QStringLiteral("VER."), 479, 493, bold15);

    // Tab order: number, name, password, e-mail, save, then the rest.
    QWidget::setTabOrder(faxNumberEdit_, nameEdit_);
    QWidget::setTabOrder(nameEdit_, passwordEdit_);
    QWidget::setTabOrder(passwordEdit_, emailEdit_);
    QWidget::setTabOrder(emailEdit_, saveAccountButton_);
    QWidget::setTabOrder(saveAccountButton_, registeredNumberBox_);
    QWidget::setTabOrder(registeredNumberBox_, mobileEdit_);
    QWidget::setTabOrder(mobileEdit_, codeEdit_);
    // Edit boxes of the panel open in alphanumeric mode.
    for (QLineEdit *e : {faxNumberEdit_, mobileEdit_, codeEdit_, nameEdit_, passwordEdit_, emailEdit_})
        e->setInputMethodHints(Qt::ImhPreferLatin);
}

void MainWindow::buildBusyPanel()
{
    busyPanel_ = make<Panel>(this, "pnl_Gage", 0, 0, 265, 110);
    busyPanel_->setColor(Qt::white);
    // A frame, so that the panel stands apart from the white grids under it.
    busyPanel_->setSingleBorder(true);
    busyPanel_->setBorderWidth(1);
    busyPanel_->setBevelInner(Panel::Bevel::Lowered);
    busyPanel_->setBevelOuter(Panel::Bevel::None);
    busyPanel_->hide();
    // Inside the frame; the animation's frame, larger than the panel, is
    // centred on it, so that its picture and its caption both show whole.
    busyAnimation_ = make<QLabel>(busyPanel_, "Ani_Loading", 2, 2, 261, 106);
    busyAnimation_->setAlignment(Qt::AlignCenter);
}
