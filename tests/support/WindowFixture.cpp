#include "WindowFixture.h"

#include "account/ClientSettings.h"

#include "report/Fonts.h"
#include "platform/Registry.h"

void WindowFixture::registerNumbers(const QString &list) const
{
    writeRegString(ClientSettings::key(), ClientSettings::numbersName(), list);
}

MainWindow &WindowFixture::start()
{
    installFontSubstitutes();
    AppConfig config = AppConfig::load();
    config.database = TestDb::settings();
    config.exportFolder = exportDir.path() + QStringLiteral("/faxprint");
    window = std::make_unique<MainWindow>(config, messages);
    window->show();
    if (!QTest::qWaitFor([this] { return window->startupDone(); }, 10000))
        qWarning("startup did not finish");
    return *window;
}

void WindowFixture::addAccount(DbConnection &db, int code, const QString &fax, const QString &password,
                               const QString &name, const QString &email, const QString &concode)
{
    Query &q = db.newAccount;
    q.clear();
    q.add(QStringLiteral("insert into cpan2 (CCODE,CCNAME,COFAX,coman2,CEMAIL,comantel,concode) "
                         "values (:c,:n,:f,:p,:e,'091001 09:00',:m)"));
    q.setParam(QStringLiteral("c"), QString::number(code));
    q.setParam(QStringLiteral("n"), name);
    q.setParam(QStringLiteral("f"), fax);
    q.setParam(QStringLiteral("p"), password);
    q.setParam(QStringLiteral("e"), email);
    q.setParam(QStringLiteral("m"), concode);
    q.execute();
}

QStringList comboItems(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QString storedNumbers()
{
    return readRegString(ClientSettings::key(), ClientSettings::numbersName());
}
