#pragma once

#include "widgets/Panel.h"

class FlatButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The search and command bar above the order list: the title, the period
// and shop filter with the 수신대기만 toggle, the four command buttons, the
// fax-number choice with 수신대기 전체 선택, and 환경설정. At the designed
// width every control has its designed place; on a narrower window the
// gaps and the wider controls give way, down to what each needs.
class OrderSearchBar : public Panel {
    Q_OBJECT
public:
    static constexpr int kHeight = 77;

    explicit OrderSearchBar(QWidget *parent = nullptr);

    Panel *titlePanel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *periodLabel = nullptr;
    QDateEdit *fromDate = nullptr;
    QLabel *periodDash = nullptr;
    QDateEdit *toDate = nullptr;
    QLabel *shopLabel = nullptr;
    QLineEdit *shopFilter = nullptr;
    FlatButton *waitingOnlyButton = nullptr;
    FlatButton *searchButton = nullptr;
    FlatButton *exportButton = nullptr;
    FlatButton *printButton = nullptr;
    FlatButton *confirmButton = nullptr;
    QComboBox *faxChoiceBox = nullptr;
    FlatButton *selectWaitingButton = nullptr;
    FlatButton *settingsButton = nullptr;
    QPushButton *alertButton = nullptr; // hidden; raises the new-order alert
};
