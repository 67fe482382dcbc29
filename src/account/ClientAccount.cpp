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
    return fromCurrentRow(serq);
}

ClientAccount ClientAccount::fromCurrentRow(const Query &serq)
{
    ClientAccount a;
    a.exists = serq.recordCount() > 0 && !serq.eof();
    if (!a.exists)
        return a;
    a.ccode = serq.field(QStringLiteral("ccode"));
    a.ccname = serq.field(QStringLiteral("ccname"));
    a.cofax = serq.field(QStringLiteral("cofax"));
    a.coman2 = serq.field(QStringLiteral("coman2"));
    a.cemail = serq.field(QStringLiteral("cemail"));
    a.concode = serq.field(QStringLiteral("concode"));
    a.copt = serq.field(QStringLiteral("copt"));
    return a;
}

QList<ClientAccount> ClientAccount::loadAll(Query &serq, const QStringList &faxNumbers)
{
    QList<ClientAccount> accounts(faxNumbers.size());
    if (faxNumbers.isEmpty())
        return accounts;
    serq.close();
    serq.clear();
    // One branch per number, each with the single lookup's own condition, so
    // the server matches every number exactly as it would alone; `nth` says
    // which number a row answers.
    for (qsizetype i = 0; i < faxNumbers.size(); ++i) {
        const QString param = QStringLiteral("COFAX%1").arg(i + 1);
        serq.add((i == 0 ? QStringLiteral("select %1 as nth, cpan2.* from tavdb.cpan2 where cofax=:%2")
                         : QStringLiteral(" union all select %1, cpan2.* from tavdb.cpan2 where cofax=:%2"))
                     .arg(i + 1)
                     .arg(param));
        serq.setParam(param, faxNumbers.at(i));
    }
    serq.open();
    for (; !serq.eof(); serq.next()) {
        const qsizetype index = serq.field(QStringLiteral("nth")).toInt() - 1;
        // The first row of a number is the one a lookup of it alone would give.
        if (index >= 0 && index < accounts.size() && !accounts.at(index).exists)
            accounts[index] = fromCurrentRow(serq);
    }
    serq.close();
    return accounts;
}
