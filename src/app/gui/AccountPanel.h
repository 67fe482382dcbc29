#pragma once

#include "widgets/Panel.h"

class FlatButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RadioGroup;

// The account panel over the order grids: this machine's registered numbers,
// the account of the selected one, the mobile verification and the receive
// method. At its designed size every control has its designed place; on a
// shorter window the instructions give way.
class AccountPanel : public Panel {
    Q_OBJECT
public:
    static constexpr QSize kDesignedSize{572, 530};

    explicit AccountPanel(QWidget *parent = nullptr);

    Panel *title = nullptr;
    QPlainTextEdit *notes = nullptr;
    QComboBox *registeredNumberBox = nullptr;
    FlatButton *addNumberButton = nullptr;
    FlatButton *deleteNumberButton = nullptr;
    QLabel *faxNumberLabel = nullptr;
    QLineEdit *faxNumberEdit = nullptr;
    FlatButton *closeButton = nullptr;
    QLabel *mobileLabel = nullptr;
    QLineEdit *mobileEdit = nullptr;
    QLabel *codeLabel = nullptr;
    QLineEdit *codeEdit = nullptr;
    FlatButton *requestCodeButton = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *nameEdit = nullptr;
    FlatButton *saveButton = nullptr;
    QLabel *passwordLabel = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QLabel *receiveMethodLabel = nullptr;
    RadioGroup *receiveMethodGroup = nullptr;
    QLabel *sortLabel = nullptr;   // hidden
    RadioGroup *sortGroup = nullptr; // hidden
    QLabel *emailLabel = nullptr;
    QLineEdit *emailEdit = nullptr;
    QLabel *versionLabel = nullptr;
};
