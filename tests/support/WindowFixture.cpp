/*
 * Starts a MainWindow for GUI tests and prepares the machine state it reads. start builds the
 * configuration from the test database and the fixture's fields, shows the window with recorded
 * interactions and waits for startup. withAccounts seeds the tables and the machine's number list
 * before a test sets fields and calls start.
 */
#include "WindowFixture.h"

#include "account/ClientSettings.h"

#include "platform/Registry.h"
#include "report/Fonts.h"

void WindowFixture::registerNumbers(const QString &list) const
{
    // Goes to the same registry value the client reads, so it must happen before start.
    writeRegString(ClientSettings::key(), ClientSettings::numbersName(), list);
}

MainWindow &WindowFixture::start()
{
    installFontSubstitutes();
    AppConfig config = AppConfig::load();
    config.database = TestDb::settings();
    // Zero means no override, so the configured port and deadline are kept.
    if (databasePort)
        config.database.port = databasePort;
    config.database.prefetch = prefetch;
    if (deadline)
        config.database.deadline = deadline;
    config.pollSeconds = pollSeconds;
    config.alertSound = alertSound;
    config.askOnExit = askOnExit;
    // Exports land inside the fixture's temporary folder, which goes away with the fixture.
    config.exportFolder = exportDir.path() + QStringLiteral("/faxprint");
    window = std::make_unique<MainWindow>(config, messages);
    window->show();
    // Waits up to 10 s for startup, then for pending server answers. A timeout only warns, so the
    // test's own checks report the failure.
    if (!QTest::qWaitFor([this] { return window->startupDone(); }, 10000) || !answered(*window))
        qWarning("startup did not finish");
    return *window;
}

std::unique_ptr<WindowFixture> WindowFixture::withAccounts(DbConnection &db, const QList<Account> &accounts)
{
    TestDb::reset(db);
    TestDb::addShop(db, QStringLiteral("00001"), QStringLiteral("서울문고"));
    QStringList registered;
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        TestDb::addAccount(db, int(i) + 1, accounts.at(i).faxNumber, accounts.at(i).password);
        // Entries take the form number(password), joined by commas, e.g. "0211(a),0222(b)".
        registered << accounts.at(i).faxNumber + QLatin1Char('(') + accounts.at(i).password + QLatin1Char(')');
    }
    auto fixture = std::make_unique<WindowFixture>();
    fixture->registerNumbers(registered.join(QLatin1Char(',')));
    return fixture;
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

AccountPanel &accountPanelOf(const MainWindow &window)
{
    auto *panel = window.findChild<AccountPanel *>(QStringLiteral("accountPanel"));
    Q_ASSERT(panel);
    return *panel;
}

bool answered(const MainWindow &window, int timeoutMs)
{
    return QTest::qWaitFor([&window] { return !window.waitsOnServer(); }, timeoutMs);
}
