#pragma once

#include "ClientAccount.h"

#include <QDateTime>
#include <QString>

class DbConnection;

// Requesting a verification code for a mobile number: checks, a code drawn
// and stored with the account (created when the number has none).
namespace VerificationRequest {

enum class Focus { None, FaxNumber, Mobile, Password };

struct Form {
    QString faxNumber; // as typed
    QString mobile;    // as typed
    QString name;
    QString password;
    QString email;
    int receiveMethod = ReceiveMethod::Fax;
};

struct Outcome {
    bool passed = false;
    QString message; // when refused
    Focus focus = Focus::None;
    QString number; // the cleaned fax number
};

// 1000 to 9998, uniformly, from the system's secure random source.
QString drawCode();

// The SMS text carrying the code.
QString messageText(const QString &code);

// The number the SMS goes to: the parts between "-" trimmed and joined.
QString receivingNumber(const QString &mobile);

// The two length checks; on success `number` holds the cleaned fax number.
Outcome check(const Form &form);

struct Stored {
    QString code;    // the code now stored; empty when refused
    QString message; // when refused: nothing was written
    Focus focus = Focus::None;
    QString previousCode; // the account's code before the request
};

// Draws a code and stores it with the account of the cleaned number, with
// the mobile number encrypted by `cremKey`. An account missing is created,
// but only with a password that a save would take (else refused with the
// password's message, nothing written).
Stored store(DbConnection &db, const Form &form, const QString &number, const QDateTime &now, const QString &cremKey);

// Puts back the code the account held before a request whose message could
// not be sent: the code the user was last sent stays the one a save asks for.
void restoreCode(DbConnection &db, const QString &number, const QString &previousCode);

} // namespace VerificationRequest
