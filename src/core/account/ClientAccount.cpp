#include "ClientAccount.h"

#include "db/Query.h"

int textToInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

int ClientAccount::receiveMethod() const
{
    return textToInt(concode);
}

ClientAccount ClientAccount::load(Query &accounts, const QString &faxNumber)
{
    accounts.close();
    accounts.clear();
    // The number comes from the machine settings, which anyone can edit:
    // it travels as a parameter.
    accounts.add(QStringLiteral("select * from tavdb.cpan2 where cofax=:COFAX"));
    accounts.setParam(QStringLiteral("COFAX"), faxNumber);
    accounts.open();
    ClientAccount a;
    a.exists = accounts.recordCount() > 0;
    a.ccode = accounts.field(QStringLiteral("ccode"));
    a.ccname = accounts.field(QStringLiteral("ccname"));
    a.cofax = accounts.field(QStringLiteral("cofax"));
    a.coman2 = accounts.field(QStringLiteral("coman2"));
    a.cemail = accounts.field(QStringLiteral("cemail"));
    a.concode = accounts.field(QStringLiteral("concode"));
    a.copt = accounts.field(QStringLiteral("copt"));
    return a;
}
