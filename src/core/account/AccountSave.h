#pragma once

#include "ClientAccount.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;
class StatementBuilder;

// Saving the account panel: checks, then creation of the account or its
// update, and the new registered list of this machine.
namespace AccountSave {

enum class Focus { None, FaxNumber, Password, Code };

struct Form {
    QString faxNumber; // as typed
    QString password;
    QString name;
    QString email;
    QString code; // verification code box
    int receiveMethod = ReceiveMethod::Fax;
    QStringList entries; // the hidden list: "number(password)", empty places included
    int selectedEntry = -1;
};

struct Outcome {
    bool saved = false;
    QString message;           // when refused
    Focus focus = Focus::None; // where the focus goes when refused
    bool selectCode = false;   // the code box's text selected
    bool created = false;
    QString number;      // the cleaned fax number (also when refused after cleaning)
    QStringList entries; // the hidden list after the save
    QString listText;    // what fax_client_no now holds
};

// What the account row can hold: texts within their column's CP949 width
// and made of characters the code page has. Empty when all is well,
// else the message to show.
QString storableProblem(const QString &name, const QString &email, const QString &faxNumber);

// What keeps a password from being saved (four characters that the
// registered list and the account can both hold). Empty when all is well,
// else the message to show.
QString passwordProblem(const QString &password);

// "YYMMDD HH:MM"
QString timeStamp(const QDateTime &now);

// The new code of an account: the highest stored one plus one.
QString nextAccountCode(DbConnection &db);

// The values every new account starts with; name, password and e-mail are
// stored trimmed.
struct NewAccount {
    QString number;
    QString name;
    QString password;
    QString email;
    int receiveMethod = ReceiveMethod::Fax;
};

// Inserts an account row under a fresh code, with the columns every new
// account starts with and, from `extra`, more columns and the SQL of their
// values (parameters bound in `bind`). A code taken by another client at the
// same moment (the code is unique) is retried with the next one.
struct ExtraColumns {
    QStringList columns;
    QStringList values;
    std::function<void(StatementBuilder &)> bind;
};
void insertWithFreshCode(DbConnection &db, const NewAccount &account, const QDateTime &now,
                         const ExtraColumns &extra = {});

// Does not write the machine settings; the caller stores `listText`.
Outcome save(DbConnection &db, const Form &form, const QDateTime &now);

} // namespace AccountSave
