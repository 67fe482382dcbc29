// The window definition of the main window: every control with its name,
// position, caption, font and Tag.
#include "MainWindow.h"

#include "widgets/DataGrid.h"
#include "widgets/FlatButton.h"
#include "widgets/Panel.h"
#include "widgets/PopupNotifier.h"
#include "widgets/RadioGroup.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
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
    auto *d = make<QDateEdit>(parent, name, left, top);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    d->setCalendarPopup(true);
    d->setFont(makeFont(u"굴림", 16, true));
    d->resize(width, 26);
    return d;
}

} // namespace

void TForm1::buildWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("팩스 수신 프로그램"));
    setFixedSize(1028, 713);
    setFont(makeFont(u"맑은 고딕", 11));

    buildSearchBar();
    buildGrids();
    buildAccountPanel();
    buildBusyPanel();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    MSNPopUp1 = new PopupNotifier(this);
    MSNPopUp1->setObjectName(QStringLiteral("MSNPopUp1"));
    MSNPopUp1->text = QStringLiteral("text");
}

void TForm1::buildSearchBar()
{
    Panel1 = make<Panel>(this, "Panel1", 0, 0, 1028, 77);
    pname2 = make<Panel>(Panel1, "pname2", 1, 1, 115, 75);
    pname2->setProperty("Tag", -1);
    pname2->setColor(QColor(1, 91, 193));
    pname2->setBevelOuter(Panel::Bevel::Lowered);
    pname = make<QLabel>(pname2, "pname", 0, 0, 115, 75);
    pname->setText(QStringLiteral("팩스 조회"));
    pname->setAlignment(Qt::AlignCenter);
    pname->setFont(makeFont(u"맑은 고딕", 17, true));
    pname->setStyleSheet(QStringLiteral("color: white;"));

    Label1 = label(Panel1, "Label1", QStringLiteral("기간"), 139, 18, makeFont(u"굴림", 16, true));
    dtSDate = datePicker(Panel1, "dtSDate", 182, 16, 118);
    Label3 = label(Panel1, "Label3", QStringLiteral("~"), 308, 21, makeFont(u"맑은 고딕", 11));
    dtEDate = datePicker(Panel1, "dtEDate", 326, 16, 118);
    Label2 = label(Panel1, "Label2", QStringLiteral("거래처"), 122, 50, makeFont(u"굴림", 16, true));
    echong = edit(Panel1, "echong", 181, 46, 263, makeFont(u"굴림", 16));
    echong->setFocusPolicy(Qt::ClickFocus); // not a tab stop

    btnSearch = flatButton(Panel1, "btnSearch", QStringLiteral("검색(F1)"), -1, 449, 13, 80, 58);
    btnExcel = flatButton(Panel1, "btnExcel", QStringLiteral("엑셀(F5)"), -2, 528, 13, 81, 58);
    BitBtn2 = flatButton(Panel1, "BitBtn2", QStringLiteral("인쇄  F12"), -3, 608, 13, 81, 58);
    FlatButton2 = flatButton(Panel1, "FlatButton2", QStringLiteral("수신확인 F9"), -3, 688, 13, 91, 58);

    ComboBox2 = make<QComboBox>(Panel1, "ComboBox2", 784, 16);
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setFont(makeFont(u"맑은 고딕", 16, true));
    ComboBox2->resize(113, 28);

    BitBtn1 = flatButton(Panel1, "BitBtn1", QStringLiteral("환경설정"), -3, 920, 13, 95, 58);
    Button1 = make<QPushButton>(Panel1, "Button1", 0, 0);
    Button1->hide();
}

void TForm1::buildGrids()
{
    Splitter1 = make<QSplitter>(this, "Splitter1", 0, 77, 1028, 713 - 77);
    Splitter1->setOrientation(Qt::Vertical);
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Panel2 = new Panel(Splitter1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel3 = new Panel(Splitter1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Splitter1->setSizes({241, 713 - 77 - 241 - 3});

    auto fill = [](Panel *panel, QWidget *child) {
        auto *layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
    };

    dbglist = new DataGrid(Panel2);
    dbglist->setObjectName(QStringLiteral("dbglist"));
    dbglist->setProperty("Tag", -1);
    dbglist->setColumns({
        {QStringLiteral("jdate"), QStringLiteral("날짜"), 92},
        {QStringLiteral("jpno"), QStringLiteral("순번"), 63, false},
        {QStringLiteral("jsenddate"), QStringLiteral("전송일"), 96, false},
        {QStringLiteral("JTIME"), QStringLiteral("입력"), 58},
        {QStringLiteral("jsendtime"), QStringLiteral("수신"), 54},
        {QStringLiteral("jktel"), QStringLiteral("수신번호"), 107},
        {QStringLiteral("mname"), QStringLiteral("거래처명"), 165},
        {QStringLiteral("MOTEL"), QStringLiteral("거래처 전화"), 130},
        {QStringLiteral("MOFAX"), QStringLiteral("거래처 팩스"), 130},
        {QStringLiteral("jkddname"), QStringLiteral("담당자"), 107},
        {QStringLiteral("jendmsg"), QStringLiteral("메세지"), 78},
        {QStringLiteral("result"), QStringLiteral("결과"), 70},
    });
    fill(Panel2, dbglist);

    dblist = new DataGrid(Panel3);
    dblist->setObjectName(QStringLiteral("dblist"));
    dblist->setProperty("Tag", -2);
    dblist->setColumns({
        {QString(), QStringLiteral("NO"), 51},
        {QStringLiteral("jisbn"), QStringLiteral("바코드"), 111},
        {QStringLiteral("jdname"), QStringLiteral("도서명"), 442},
        {QStringLiteral("jqnty"), QStringLiteral("수량"), 61, true, QStringLiteral("##,#0"), true},
        {QStringLiteral("jcname"), QStringLiteral("출판사"), 119},
        {QStringLiteral("jsucost"), QStringLiteral("정가"), 82, true, QStringLiteral("##,#0")},
        {QStringLiteral("jbigo"), QStringLiteral("비고"), 120},
    });
    dblist->setSortByTitle(true);
    dblist->setMultiSelect(true);
    fill(Panel3, dblist);
}

void TForm1::buildAccountPanel()
{
    ppass = make<Panel>(this, "ppass", 248, 143, 572, 530);
    ppass->hide();
    const QFont bold15 = makeFont(u"맑은 고딕", 15, true);

    Panel5 = make<Panel>(ppass, "Panel5", 1, 1, 570, 35);
    Panel5->setCaption(QStringLiteral("수신 팩스번호 등록"));
    Panel5->setColor(QColor(13, 62, 163));
    Panel5->setBevelOuter(Panel::Bevel::Lowered);
    Panel5->setFont(makeFont(u"맑은 고딕", 16, true));
    QPalette white = Panel5->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Panel5->setPalette(white);

    Memo1 = make<QPlainTextEdit>(ppass, "Memo1", 8, 43, 550, 150);
    Memo1->setReadOnly(true);
    Memo1->setFont(bold15);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setPlainText(QStringList{
        QStringLiteral("* 지역번호를 포함하여 수신받는 팩스 번호를 넣어주세요(예:021112222)"),
        QStringLiteral("* 수신번호가 2개 이상일 경우 추가 버튼으로 입력해주세요"),
        QStringLiteral("* 비밀번호는 숫자 4자리로 입력하여 주세요."),
        QStringLiteral("* 팩스 수신 방법을 수신프로그램으로 설정시 일반팩스로 전송되지 않고"),
        QStringLiteral("   엑셀변환,인쇄,수신확인 버튼을 클릭시 수신처리됩니다."),
        QString(),
        QStringLiteral("문의 : 벨모라 02-338-6655"),
    }.join(QLatin1Char('\n')));

    ComboBox1 = make<QComboBox>(ppass, "ComboBox1", 128, 200);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setFont(makeFont(u"맑은 고딕", 16, true));
    ComboBox1->resize(217, 28);
    FlatButton4 = flatButton(ppass, "FlatButton4", QStringLiteral("수신팩스번호 추가"), -1, 351, 195, 146, 34);
    FlatButton5 = flatButton(ppass, "FlatButton5", QStringLiteral("삭제"), -1, 497, 195, 48, 34);

    Label7 = label(ppass, "Label7", QStringLiteral("수신 팩스 번호"), 54, 235, bold15);
    edteno = edit(ppass, "edteno", 157, 233, 222, bold15);
    FlatButton3 = flatButton(ppass, "FlatButton3", QStringLiteral("나가기"), -1, 487, 240, 74, 89);
    Label12 = label(ppass, "Label12", QStringLiteral("핸드폰번호"), 79, 264, bold15);
    edt_hpno = edit(ppass, "edt_hpno", 157, 261, 168, bold15);
    Label11 = label(ppass, "Label11", QStringLiteral("인증번호"), 94, 290, bold15);
    edt_confirmNO = edit(ppass, "edt_confirmNO", 157, 289, 60, bold15);
    FlatButton6 = flatButton(ppass, "FlatButton6", QStringLiteral("인증번호 요청"), -1, 223, 289, 101, 26);
    Label8 = label(ppass, "Label8", QStringLiteral("수신처명"), 94, 323, bold15);
    edt_name = edit(ppass, "edt_name", 157, 321, 222, bold15);
    FlatButton1 = flatButton(ppass, "FlatButton1", QStringLiteral("저장"), -1, 383, 320, 74, 57);
    Label4 = label(ppass, "Label4", QStringLiteral("비밀 번호"), 89, 354, bold15);
    edtpass = edit(ppass, "edtpass", 157, 352, 222, bold15);
    edtpass->setEchoMode(QLineEdit::Password);

    Label5 = label(ppass, "Label5", QStringLiteral("팩스 수신 방법"), 54, 402, bold15);
    RadioGroup2 = make<RadioGroup>(ppass, "RadioGroup2", 158, 383, 185, 105);
    RadioGroup2->setFont(bold15);
    RadioGroup2->setItems({QStringLiteral("일반팩스"), QStringLiteral("팩스수신프로그램"), QStringLiteral("이메일")});
    RadioGroup2->setItemIndex(0);
    Label9 = label(ppass, "Label9", QStringLiteral("상세 내역 정렬"), 378, 395, bold15);
    Label9->hide();
    RadioGroup1 = make<RadioGroup>(ppass, "RadioGroup1", 374, 413, 187, 70);
    RadioGroup1->setFont(bold15);
    RadioGroup1->setItems({QStringLiteral("도서명순"), QStringLiteral("출판사순"), QStringLiteral("바코드순"),
                           QStringLiteral("비고순")},
                          2);
    RadioGroup1->setItemIndex(0);
    RadioGroup1->hide();
    Label6 = label(ppass, "Label6", QStringLiteral("이메일주소"), 79, 501, bold15);
    edt_email = edit(ppass, "edt_email", 157, 496, 222, bold15);
    Label10 = label(ppass, "Label10", QStringLiteral("VER."), 479, 493, bold15);

    // Hidden state of the panel.
    ListBox1 = make<QListWidget>(ppass, "ListBox1", 0, 0, 10, 10);
    ListBox1->hide();
    efaxno = make<QLineEdit>(ppass, "efaxno", 0, 0);
    efaxno->hide();
    epass = make<QLineEdit>(ppass, "epass", 0, 0);
    epass->hide();

    // Tab order: number, name, password, e-mail, save, then the rest.
    QWidget::setTabOrder(edteno, edt_name);
    QWidget::setTabOrder(edt_name, edtpass);
    QWidget::setTabOrder(edtpass, edt_email);
    QWidget::setTabOrder(edt_email, FlatButton1);
    QWidget::setTabOrder(FlatButton1, ComboBox1);
    QWidget::setTabOrder(ComboBox1, edt_hpno);
    QWidget::setTabOrder(edt_hpno, edt_confirmNO);
    // Edit boxes of the panel open in alphanumeric mode.
    for (QLineEdit *e : {edteno, edt_hpno, edt_confirmNO, edt_name, edtpass, edt_email})
        e->setInputMethodHints(Qt::ImhPreferLatin);
}

void TForm1::buildBusyPanel()
{
    pnl_Gage = make<Panel>(this, "pnl_Gage", 0, 0, 265, 110);
    pnl_Gage->setColor(Qt::white);
    pnl_Gage->setBevelInner(Panel::Bevel::Lowered);
    pnl_Gage->setBevelOuter(Panel::Bevel::None);
    pnl_Gage->hide();
    Ani_Loading = make<QLabel>(pnl_Gage, "Ani_Loading", -3, -18, 270, 168);
    Ani_Loading->setAlignment(Qt::AlignCenter);
}
