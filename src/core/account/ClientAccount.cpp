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
    accounts.add(QStringLiteral("select * from cpan2 where cofax=:COFAX"));
    accounts.setParam(QStringLiteral("COFAX"), faxNumber);
    accounts.open();
    return fromCurrentRow(accounts);
}

ClientAccount ClientAccount::fromCurrentRow(const Query &accounts)
{
    ClientAccount a;
    a.exists = accounts.recordCount() > 0 && !accounts.eof();
    if (!a.exists)
        return a;
    a.ccode = accounts.field(QStringLiteral("ccode"));
    a.ccname = accounts.field(QStringLiteral("ccname"));
    a.cofax = accounts.field(QStringLiteral("cofax"));
    a.coman2 = accounts.field(QStringLiteral("coman2"));
    a.cemail = accounts.field(QStringLiteral("cemail"));
    a.concode = accounts.field(QStringLiteral("concode"));
    a.copt = accounts.field(QStringLiteral("copt"));
    return a;
}

QList<ClientAccount> ClientAccount::loadAll(Query &accounts, const QStringList &faxNumbers)
{
    QList<ClientAccount> found(faxNumbers.size());
    if (faxNumbers.isEmpty())
        return found;
    accounts.close();
    accounts.clear();
    // One branch per number, each with the single lookup's own condition, so
    // the server matches every number exactly as it would alone; `nth` says
    // which number a row answers.
    for (qsizetype i = 0; i < faxNumbers.size(); ++i) {
        const QString param = QStringLiteral("COFAX%1").arg(i + 1);
        accounts.add((i == 0 ? QStringLiteral("select %1 as nth, cpan2.* from cpan2 where cofax=:%2")
                         : QStringLiteral(" union all select %1, cpan2.* from cpan2 where cofax=:%2"))
                     .arg(i + 1)
                     .arg(param));
        accounts.setParam(param, faxNumbers.at(i));
    }
    accounts.open();
    for (; !accounts.eof(); accounts.next()) {
        const qsizetype index = accounts.field(QStringLiteral("nth")).toInt() - 1;
        // The first row of a number is the one a lookup of it alone would give.
        if (index >= 0 && index < found.size() && !found.at(index).exists)
            found[index] = fromCurrentRow(accounts);
    }
    accounts.close();
    return found;
}
