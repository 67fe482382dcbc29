#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Query;

// How the account's orders reach it (cpan2.concode): an ordinary fax, this
// client, or e-mail.
namespace ReceiveMethod {
inline constexpr int Fax = 0;
inline constexpr int Client = 1;
inline constexpr int Email = 2;
} // namespace ReceiveMethod

// One account row of cpan2, found by its fax number. Without a row every
// column reads as empty text.
struct ClientAccount {
    bool exists = false;
    QString ccode;
    QString ccname;
    QString cofax;
    QString coman2; // password
    QString cemail;
    QString concode;
    QString copt;

    // concode as the receive-method index: 0 when it is not a number.
    int receiveMethod() const;

    // Looks the account up with the given query (left open on its row).
    static ClientAccount load(Query &accounts, const QString &faxNumber);
    // The accounts of several numbers in one statement, in the order asked;
    // each found exactly as `load` finds it.
    static QList<ClientAccount> loadAll(Query &accounts, const QStringList &faxNumbers);
    // loadAll in two steps, for a caller that opens the statement together
    // with another: the statement, then the accounts it read (one per number).
    static void prepareAll(Query &accounts, const QStringList &faxNumbers);
    static QList<ClientAccount> readAll(Query &accounts, qsizetype count);

private:
    static ClientAccount fromCurrentRow(const Query &accounts);
};

// Whole-number reading used for codes and indexes stored as text: 0 when the
// text is not a number.
int textToInt(const QString &text);
