#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DbConnection;
class ResultSet;
struct Statement;

// How the account's orders reach it: an ordinary fax, this client, or e-mail.
namespace ReceiveMethod {
inline constexpr int Fax = 0;
inline constexpr int Client = 1;
inline constexpr int Email = 2;
} // namespace ReceiveMethod

// One account, found by its fax number, as a value. Without an account
// every text is empty.
struct ClientAccount {
    bool exists = false;
    QString code;
    QString name;
    QString faxNumber;
    QString password;
    QString email;
    int receiveMethod = ReceiveMethod::Fax; // 0 when the stored text is not a number
    QString verificationCode;               // the code last sent to the mobile number

    friend bool operator==(const ClientAccount &, const ClientAccount &) = default;

    // The account of one number, in one statement.
    static ClientAccount load(DbConnection &db, const QString &faxNumber);
    // The accounts of several numbers in one statement, in the order asked;
    // each found exactly as `load` finds it.
    static QList<ClientAccount> loadAll(DbConnection &db, const QStringList &faxNumbers);
    // loadAll in two steps, for a caller that sends the statement together
    // with another: the statement (numbers not empty), then the accounts its
    // rows hold, one per number.
    static Statement statementForAll(const QStringList &faxNumbers);
    static QList<ClientAccount> readAll(const ResultSet &rows, qsizetype count);
};

// Whole-number reading used for codes and indexes stored as text: 0 when the
// text is not a number.
int textToInt(const QString &text);
