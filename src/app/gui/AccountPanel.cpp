/*
 * Builds the account panel's controls and layout: a title bar, a read-only instruction text, then
 * an eight-row grid form whose column and row minimums come from kColumns and kRows. The
 * constructor keeps the worker and interaction by reference and copies the SMS settings and key.
 * It then runs buildControls before connectHandlers, so every control pointer is set first. Boxes
 * take a designed width and their own hint height through DesignedSizeItem, and only the
 * instructions row stretches.
 */
#include "AccountPanel.h"

#include "WindowControls.h"

#include "widgets/DesignedSizeItem.h"
#include "widgets/FlatButton.h"
#include "widgets/RadioGroup.h"
#include "widgets/StyleRole.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace WindowControls;

namespace {

// The form's columns (captions, boxes, 저장, 나가기, margin) and rows, in pixels.
constexpr int kColumns[] = {157, 226, 104, 74, 11};
// The columns add to 572 and the rows to 335; with the title's 1 + 35, the 7 gap, the notes' 150
// and the 2 gap, the height is 1 + 35 + 7 + 150 + 2 + 335 = 530, the designed size.
constexpr int kRows[] = {38, 28, 28, 32, 31, 31, 113, 34};

// A caption at the top right of its cell, `top` pixels down, 4 before its box.
QLabel *formCaption(QWidget *parent, const char *name, const QString &text, const QFont &font, int top = 2)
{
    QLabel *l = label(parent, name, text, font);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->setContentsMargins(0, top, 4, 0);
    return l;
}

// Boxes and buttons sit at the top left of their cells.
constexpr Qt::Alignment kBoxAlignment = Qt::AlignLeft | Qt::AlignTop;

QLayoutItem *box(QWidget *widget, int width)
{
    // The width is the designed one, the height the widget's own size hint, so each box keeps the
    // height its font asks for.
    return new DesignedSizeItem(widget, {width, widget->sizeHint().height()}, kBoxAlignment);
}

} // namespace

AccountPanel::AccountPanel(DatabaseWorker &worker, Interaction &interaction, const SmsSettings &sms,
                           const QString &cremKey, QWidget *parent)
    : Panel(parent), worker_(worker), interaction_(interaction), sms_(sms), cremKey_(cremKey)
{
    buildControls();
    connectHandlers();
}

void AccountPanel::buildControls()
{
    setObjectName(QStringLiteral("accountPanel"));
    resize(kDesignedSize);
    const QFont bold15 = pixelFont(u"맑은 고딕", 15, true);
    // No margins or spacing, so only the explicit spacings below count toward the 530.
    auto *panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);

    auto *title = make<Panel>(this, "accountTitle");
    title->setCaption(QStringLiteral("수신 팩스번호 등록"));
    title->setColor(QColor(13, 62, 163));
    title->setBevelOuter(Panel::Bevel::Lowered);
    title->setFont(pixelFont(u"맑은 고딕", 16, true));
    // The caption text is white on the blue title color.
    QPalette white = title->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(white);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(1, 1, 1, 0);
    // 570 wide plus the 1-pixel left and right margins gives 572, the form's width.
    DesignedSizeItem::add(titleRow, title, {570, 35});
    panel->addLayout(titleRow);
    panel->addSpacing(7);

    QPlainTextEdit *notes = make<QPlainTextEdit>(this, "accountNotes");
    notes->setReadOnly(true);
    notes->setFont(bold15);
    // Always a vertical scrollbar, never a horizontal one: long lines wrap at the box width
    // instead.
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    notes->setPlainText(QStringList{
        QStringLiteral("* 지역번호를 포함하여 수신받는 팩스 번호를 넣어주세요(예:021112222)"),
        QStringLiteral("* 수신번호가 2개 이상일 경우 추가 버튼으로 입력해주세요"),
        QStringLiteral("* 비밀번호는 숫자 4자리로 입력하여 주세요."),
        QStringLiteral("* 팩스 수신 방법을 수신프로그램으로 설정시 일반팩스로 전송되지 않고"),
        QStringLiteral("   엑셀변환,인쇄,수신확인 버튼을 클릭시 수신처리됩니다."),
        QString(),
        QStringLiteral("문의 : 벨모라 02-338-6655"),
    }
                            .join(QLatin1Char('\n')));
    // On a short window the instructions scroll rather than push the form off.
    notes->setMinimumSize(200, 50);
    auto *notesRow = new QHBoxLayout;
    // The 8-pixel left margin and the stretch after it keep the notes at the left edge.
    notesRow->setContentsMargins(8, 0, 0, 0);
    DesignedSizeItem::add(notesRow, notes, {550, 150});
    notesRow->addStretch();
    // The notes row alone gets stretch factor 1, so extra or missing height lands on it and the
    // form keeps its row sizes.
    panel->addLayout(notesRow, 1);
    panel->addSpacing(2);

    auto *form = new QGridLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    // Minimums only: on a larger panel the grid may grow past them.
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        form->setColumnMinimumWidth(c, kColumns[c]);
    for (int r = 0; r < int(std::size(kRows)); ++r)
        form->setRowMinimumHeight(r, kRows[r]);
    panel->addLayout(form);
    // A caption and its box on one row of the form.
    const auto addBoxRow = [form](int row, QLabel *caption, QWidget *widget, int width) {
        form->addWidget(caption, row, 0);
        form->addItem(box(widget, width), row, 1, 1, 1, kBoxAlignment);
    };

    // The registered numbers, with adding and deleting one.
    auto *numbers = new QHBoxLayout;
    numbers->setSpacing(0);
    numbers->addSpacing(128);
    registeredNumberBox_ = make<QComboBox>(this, "registeredNumberBox");
    // Editable with NoInsert: typed text is never added as an item, so the text shown can differ
    // from the current item's.
    registeredNumberBox_->setEditable(true);
    registeredNumberBox_->setInsertPolicy(QComboBox::NoInsert);
    registeredNumberBox_->setFont(pixelFont(u"맑은 고딕", 16, true));
    DesignedSizeItem::add(numbers, registeredNumberBox_, {217, 28}, Qt::AlignVCenter);
    numbers->addSpacing(6);
    addNumberButton_ = flatButton(this, "addNumberButton", QStringLiteral("수신팩스번호 추가"), StyleRole::MainCommand);
    DesignedSizeItem::add(numbers, addNumberButton_, {146, 34}, Qt::AlignTop);
    deleteNumberButton_ = flatButton(this, "deleteNumberButton", QStringLiteral("삭제"), StyleRole::MainCommand);
    DesignedSizeItem::add(numbers, deleteNumberButton_, {48, 34}, Qt::AlignTop);
    numbers->addStretch();
    // The numbers row spans all five columns at the top of the form.
    form->addLayout(numbers, 0, 0, 1, 5);

    QLabel *faxNumberLabel = formCaption(this, "faxNumberLabel", QStringLiteral("수신 팩스 번호"), bold15);
    faxNumberEdit_ = edit(this, "faxNumberEdit", bold15);
    addBoxRow(1, faxNumberLabel, faxNumberEdit_, 222);
    closeButton_ = flatButton(this, "closeAccountButton", QStringLiteral("나가기"), StyleRole::MainCommand);
    auto *closeColumn = new QVBoxLayout;
    closeColumn->setContentsMargins(0, 7, 0, 0);
    DesignedSizeItem::add(closeColumn, closeButton_, {74, 89}, Qt::AlignLeft | Qt::AlignTop);
    closeColumn->addStretch();
    // The close button spans rows 1 to 4 in column 3, 74 by 89, its top 7 pixels below row 1's
    // top.
    form->addLayout(closeColumn, 1, 3, 4, 1);

    QLabel *mobileLabel = formCaption(this, "mobileLabel", QStringLiteral("핸드폰번호"), bold15);
    mobileEdit_ = edit(this, "mobileEdit", bold15);
    addBoxRow(2, mobileLabel, mobileEdit_, 168);

    QLabel *codeLabel = formCaption(this, "codeLabel", QStringLiteral("인증번호"), bold15);
    codeEdit_ = edit(this, "codeEdit", bold15);
    requestCodeButton_ = flatButton(this, "requestCodeButton", QStringLiteral("인증번호 요청"), StyleRole::MainCommand);
    auto *code = new QHBoxLayout;
    code->setSpacing(6);
    // The code box is 60 wide, with the request button 6 pixels to its right.
    code->addItem(box(codeEdit_, 60));
    DesignedSizeItem::add(code, requestCodeButton_, {101, 26}, Qt::AlignTop);
    code->addStretch();
    form->addWidget(codeLabel, 3, 0);
    form->addLayout(code, 3, 1);

    QLabel *nameLabel = formCaption(this, "nameLabel", QStringLiteral("수신처명"), bold15);
    nameEdit_ = edit(this, "nameEdit", bold15);
    addBoxRow(4, nameLabel, nameEdit_, 222);
    saveButton_ = flatButton(this, "saveAccountButton", QStringLiteral("저장"), StyleRole::MainCommand);
    // Save spans rows 4 and 5, 31 + 31 = 62 pixels, in column 2, with a 57-pixel-high button.
    form->addItem(new DesignedSizeItem(saveButton_, {74, 57}), 4, 2, 2, 1, kBoxAlignment);

    QLabel *passwordLabel = formCaption(this, "passwordLabel", QStringLiteral("비밀 번호"), bold15);
    passwordEdit_ = edit(this, "passwordEdit", bold15);
    passwordEdit_->setEchoMode(QLineEdit::Password);
    addBoxRow(5, passwordLabel, passwordEdit_, 222);

    // The caption sits 19 pixels down, level with the radio group in the 113-pixel row 6.
    QLabel *receiveMethodLabel = formCaption(this, "receiveMethodLabel", QStringLiteral("팩스 수신 방법"), bold15, 19);
    receiveMethodGroup_ = make<RadioGroup>(this, "receiveMethodGroup");
    receiveMethodGroup_->setFont(bold15);
    receiveMethodGroup_->setItems(
        {QStringLiteral("일반팩스"), QStringLiteral("팩스수신프로그램"), QStringLiteral("이메일")});
    receiveMethodGroup_->setItemIndex(0);
    form->addWidget(receiveMethodLabel, 6, 0);
    // The 185 by 105 group fits inside row 6's 113 pixels.
    form->addItem(new DesignedSizeItem(receiveMethodGroup_, {185, 105}), 6, 1, 1, 1, kBoxAlignment);
    // The line sort choice is kept but not shown.
    QLabel *sortLabel = label(this, "sortLabel", QStringLiteral("상세 내역 정렬"), bold15);
    sortLabel->hide();
    sortGroup_ = make<RadioGroup>(this, "sortGroup");
    sortGroup_->setFont(bold15);
    sortGroup_->setItems(
        {QStringLiteral("도서명순"), QStringLiteral("출판사순"), QStringLiteral("바코드순"), QStringLiteral("비고순")},
        2);
    // The hidden group still holds an index, 0 until the stored choice is restored.
    sortGroup_->setItemIndex(0);
    sortGroup_->hide();
    auto *sort = new QVBoxLayout;
    sort->addWidget(sortLabel);
    sort->addWidget(sortGroup_);
    form->addLayout(sort, 6, 2, 1, 2);

    QLabel *emailLabel = formCaption(this, "emailLabel", QStringLiteral("이메일주소"), bold15, 5);
    emailEdit_ = edit(this, "emailEdit", bold15);
    addBoxRow(7, emailLabel, emailEdit_, 222);
    versionLabel_ = label(this, "versionLabel", QStringLiteral("VER."), bold15);
    // The version label takes columns 3 and 4 of the last row, beside the e-mail box.
    form->addWidget(versionLabel_, 7, 3, 1, 2, Qt::AlignLeft | Qt::AlignTop);

    // Tab order: number, name, password, e-mail, save, then the rest.
    QWidget::setTabOrder(faxNumberEdit_, nameEdit_);
    QWidget::setTabOrder(nameEdit_, passwordEdit_);
    QWidget::setTabOrder(passwordEdit_, emailEdit_);
    QWidget::setTabOrder(emailEdit_, saveButton_);
    QWidget::setTabOrder(saveButton_, registeredNumberBox_);
    QWidget::setTabOrder(registeredNumberBox_, mobileEdit_);
    QWidget::setTabOrder(mobileEdit_, codeEdit_);
    // The panel's boxes open in alphanumeric mode.
    for (QLineEdit *e : {faxNumberEdit_, mobileEdit_, codeEdit_, nameEdit_, passwordEdit_, emailEdit_})
        e->setInputMethodHints(Qt::ImhPreferLatin);
}
