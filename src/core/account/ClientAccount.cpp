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

ClientAccount ClientAccount::load(Query &serq, const QString &faxNumber)
{
    serq.close();
    serq.clear();
    // The number comes from the machine settings, which anyone can edit:
    // it travels as a parameter.
    serq.add(QStringLiteral("select * from tavdb.cpan2 where cofax=:COFAX"));
    serq.setParam(QStringLiteral("COFAX"), faxNumber);
    serq.open();
    ClientAccount a;
    a.exists = serq.recordCount() > 0;
    a.ccode = serq.field(QStringLiteral("ccode"));
    a.ccname = serq.field(QStringLiteral("ccname"));
    a.cofax = serq.field(QStringLiteral("cofax"));
    a.coman2 = serq.field(QStringLiteral("coman2"));
    a.cemail = serq.field(QStringLiteral("cemail"));
    a.concode = serq.field(QStringLiteral("concode"));
    a.copt = serq.field(QStringLiteral("copt"));
    return a;
}
