#include "ClientAccount.h"

#include "AccountFields.h"
#include "db/DbConnection.h"
#include "db/StatementBuilder.h"

int textToInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

namespace {

// The columns an account is read from.
QString accountColumns()
{
    using namespace AccountFields;
    return QStringList{code, name, faxNumber, password, email, receiveMethod, verificationCode}.join(QLatin1Char(','));
}

ClientAccount accountAt(const ResultSet &rows, int row)
{
    ClientAccount a;
    a.exists = row >= 0 && row < rows.rowCount;
    if (!a.exists)
        return a;
    const auto text = [&](AccountFields::Name field) { return rows.text(row, rows.indexOf(field)); };
    a.code = text(AccountFields::code);
    a.name = text(AccountFields::name);
    a.faxNumber = text(AccountFields::faxNumber);
    a.password = text(AccountFields::password);
    a.email = text(AccountFields::email);
    a.receiveMethod = textToInt(text(AccountFields::receiveMethod));
    a.verificationCode = text(AccountFields::verificationCode);
    return a;
}

} // namespace

ClientAccount ClientAccount::load(DbConnection &db, const QString &faxNumber)
{
    StatementBuilder lookup;
    // The number comes from the machine settings, which anyone can edit:
    // it travels as a parameter.
    lookup.add(QStringLiteral("select %1 from %2 where %3=:FAX")
                   .arg(accountColumns(), AccountFields::table, AccountFields::faxNumber));
    lookup.setParam(QStringLiteral("FAX"), faxNumber);
    return accountAt(db.select(lookup.statement()), 0);
}

Statement ClientAccount::statementForAll(const QStringList &faxNumbers)
{
    StatementBuilder lookup;
    // One branch per number, each with the single lookup's own condition, so
    // the server matches every number exactly as it would alone; `nth` says
    // which number a row answers.
    for (qsizetype i = 0; i < faxNumbers.size(); ++i) {
        const QString param = QStringLiteral("FAX%1").arg(i + 1);
        lookup.add(QStringLiteral("%1 select %2 as nth, %3 from %4 where %5=:%6")
                       .arg(i == 0 ? QString() : QStringLiteral(" union all"))
                       .arg(i + 1)
                       .arg(accountColumns(), AccountFields::table, AccountFields::faxNumber, param));
        lookup.setParam(param, faxNumbers.at(i));
    }
    return lookup.statement();
}

QList<ClientAccount> ClientAccount::readAll(const ResultSet &rows, qsizetype count)
{
    QList<ClientAccount> found(count);
    const int nth = rows.indexOf(QStringLiteral("nth"));
    for (int row = 0; row < rows.rowCount; ++row) {
        const qsizetype index = textToInt(rows.text(row, nth)) - 1;
        // The first row of a number is the one a lookup of it alone would give.
        if (index >= 0 && index < found.size() && !found.at(index).exists)
            found[index] = accountAt(rows, row);
    }
    return found;
}

QList<ClientAccount> ClientAccount::loadAll(DbConnection &db, const QStringList &faxNumbers)
{
    if (faxNumbers.isEmpty())
        return {};
    return readAll(db.select(statementForAll(faxNumbers)), faxNumbers.size());
}
