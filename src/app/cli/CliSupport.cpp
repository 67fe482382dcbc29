/*
 * Holds the command-line steps the commands share: parsing with help and repeat checks, cleaning
 * typed fax numbers and text, turning typed and registered numbers into password claims, and
 * checking those claims against the database. The usual order is parse, then checkedText and
 * cleanFaxNumber, then faxClaims or orderClaims, and then allowedNumbers, listForAllowedNumbers or
 * refusedNumbers once connected. Every refusal is reported on standard error through printError,
 * and the caller learns of it from an empty result or kRefused. failed and finishOutput turn
 * errors and output failures into exit codes.
 */
#include "CliSupport.h"

#include "CliOutput.h"
#include "account/ClientSettings.h"
#include "config/ConfigError.h"
#include "db/DbConnection.h"
#include "db/StatementBuilder.h"
#include "platform/Registry.h"
#include "text/Cp949Codec.h"
#include "text/MessageText.h"

#include <QSet>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Cli {

int parse(QCommandLineParser &parser, const QStringList &arguments, const QString &command,
          const QStringList &repeatable)
{
    parser.addHelpOption();
    // A parse error prints Qt's own message text and returns kRefused.
    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        return kRefused;
    }
    const QStringList given = parser.optionNames();
    // Any help spelling prints the help and returns kDone even when other options were given, and
    // the command itself never runs.
    if (given.contains(QStringLiteral("help")) || given.contains(QStringLiteral("h"))
        || given.contains(QStringLiteral("?")) || given.contains(QStringLiteral("help-all"))) {
        const QString help =
            parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("faxorders-cli ") + command);
        std::fputs(qPrintable(help), stdout);
        return kDone;
    }
    if (!parser.positionalArguments().isEmpty()) {
        // Stray arguments can hold a typed password, so they are masked before they are quoted
        // back.
        printError(QStringLiteral("알 수 없는 인수입니다: %1")
                       .arg(shownInMessage(maskedPassword(parser.positionalArguments().join(QLatin1Char(' '))))));
        return kRefused;
    }
    // optionNames repeats a name for each use, so a second use of an option outside `repeatable`
    // is refused here.
    for (const QString &name : given) {
        if (given.count(name) > 1 && !repeatable.contains(name)) {
            printError(QStringLiteral("--%1 은(는) 한 번만 쓸 수 있습니다.").arg(name));
            return kRefused;
        }
    }
    return -1;
}

QString cleanFaxNumber(const QString &typed)
{
    QString number = typed;
    // Everything from the first "(" on is the password part and is cut off. "12-34(secret)" gives
    // "12-34", and "(secret)" alone gives an empty number.
    const qsizetype bracket = number.indexOf(QLatin1Char('('));
    if (bracket >= 0)
        number.truncate(bracket);
    number = number.trimmed();
    if (number.isEmpty()) {
        printError(QStringLiteral("--fax 에 빈 팩스번호는 사용할 수 없습니다."));
        return {};
    }
    if (!ClientSettings::isWellFormedNumber(number)) {
        // The message quotes the typed value with its password masked. An empty return tells every
        // caller the value was refused.
        printError(QStringLiteral("--fax 의 값 \"%1\" 을(를) 쓸 수 없습니다: 팩스번호는 숫자와 \"-\" 로만 씁니다.")
                       .arg(shownInMessage(maskedPassword(typed))));
        return {};
    }
    return number;
}

bool optionText(const QCommandLineParser &parser, const QString &option, QString &text)
{
    return checkedText(option, parser.value(option), text);
}

bool checkedText(const QString &option, const QString &value, QString &text)
{
    // The value is trimmed and put in NFC before the checks, so the text handed back is the
    // normalized form.
    text = value.trimmed().normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is read as one code point two units wide. A high surrogate with nothing
        // after it is checked on its own.
        const char32_t code = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                  : char32_t(text.at(i).unicode());
        const qsizetype width = code > 0xFFFF ? 2 : 1;
        const QString character = text.mid(i, width);
        // C0 controls, DEL and C1 controls are refused by their hex code only and are never
        // quoted.
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        if (control || !Cp949::canEncode(character)) {
            // The code is written as at least four uppercase hex digits: 0x7 gives "0007" and
            // 0x1F600 gives "1F600".
            const QString hex = QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            // U+FFFD is what bytes that are not UTF-8 became.
            const QString shown = control ? QString()
                                  : code == 0xFFFD
                                      ? QStringLiteral("(UTF-8 이 아닌 바이트) ")
                                      : QLatin1Char('"') + shownInMessage(character) + QStringLiteral("\" ");
            printError(QStringLiteral("--%1 의 글자 %2(U+%3) 은(는) CP949 로 나타낼 수 없어 쓸 수 없습니다.")
                           .arg(option, shown, hex));
            return false;
        }
        i += width;
    }
    return true;
}

// This machine's registered entries as claims; a malformed one is named
// (and left out) when `reportMalformed`.
static QList<NumberAccess::Claim> registeredClaims(bool reportMalformed)
{
    // A notice about the settings file is printed, but reading goes on.
    if (const QString notice = guardMachineSettings(); !notice.isEmpty())
        printError(notice);
    QList<NumberAccess::Claim> registered;
    for (const ClientSettings::Entry &e : ClientSettings::readEntries()) {
        // Only well-formed entries become claims, each marked as known along with its registered
        // password.
        if (ClientSettings::isWellFormedNumber(e.number))
            registered << NumberAccess::Claim{e.number, e.password, true};
        else if (reportMalformed)
            printError(ClientSettings::malformedEntryMessage(e) + QStringLiteral(" 이 항목은 건너뜁니다."));
    }
    return registered;
}

QList<NumberAccess::Claim> faxClaims(const QCommandLineParser &parser)
{
    const bool typed = parser.isSet(QStringLiteral("fax"));
    // Malformed entries are named only when no --fax is given, which is the case where the
    // registered numbers are the ones used.
    const QList<NumberAccess::Claim> registered = registeredClaims(!typed);
    if (!typed) {
        if (registered.isEmpty())
            printError(QStringLiteral("등록된 수신 팩스번호가 없습니다. --fax 로 번호를 지정하세요."));
        return registered;
    }
    const QStringList values = parser.values(QStringLiteral("fax"));
    QStringList numbers;
    for (const QString &t : values) {
        // The first number that fails to clean refuses the whole list, and cleanFaxNumber has
        // already printed why.
        numbers << cleanFaxNumber(t);
        if (numbers.last().isEmpty())
            return {};
    }
    if (numbers.size() > ClientSettings::kMaxEntries) {
        printError(QStringLiteral("팩스번호는 %1개까지 지정할 수 있습니다.").arg(ClientSettings::kMaxEntries));
        return {};
    }
    // claimsOf gets the cleaned numbers, their typed forms with any passwords, and the registered
    // claims.
    return NumberAccess::claimsOf(numbers, values, registered);
}

static bool sameClaim(const NumberAccess::Claim &a, const NumberAccess::Claim &b)
{
    return a.number == b.number && a.known == b.known && a.password == b.password;
}

QList<NumberAccess::Claim> orderClaims(const QStringList &typed, const QStringList &numbers)
{
    QList<NumberAccess::Claim> claims;
    // The first claim for each number is kept, and an identical repeat merges into it. Any
    // difference in password or in being registered refuses the lot: for example, "12-34(a)" and
    // "12-34(b)" on two orders.
    for (const NumberAccess::Claim &c : NumberAccess::claimsOf(numbers, typed, registeredClaims(false))) {
        const auto same = std::find_if(claims.cbegin(), claims.cend(),
                                       [&](const NumberAccess::Claim &o) { return o.number == c.number; });
        if (same == claims.cend()) {
            claims << c;
        } else if (!sameClaim(*same, c)) {
            printError(QStringLiteral("팩스번호 %1 에 서로 다른 비밀번호가 주어졌습니다. "
                                      "한 번호에는 한 가지 비밀번호만 주세요 (등록된 번호는 등록된 비밀번호).")
                           .arg(shownInMessage(c.number)));
            return {};
        }
    }
    return claims;
}

// Names each number left out; sets `skipped` when there is one.
static QStringList reportAccess(const NumberAccess::Outcome &outcome, bool &skipped)
{
    for (const QString &refusal : outcome.refusals)
        printError(refusal);
    // skipped is set from whether there are refusals alone, even when some numbers were allowed.
    skipped = !outcome.refusals.isEmpty();
    if (outcome.allowed.isEmpty())
        printError(QStringLiteral("비밀번호가 확인된 팩스번호가 없어 아무 번호도 보지 않았습니다."));
    return outcome.allowed;
}

QStringList allowedNumbers(DbConnection &db, const QList<NumberAccess::Claim> &claims, bool &skipped)
{
    return reportAccess(NumberAccess::check(db, claims), skipped);
}

QStringList listForAllowedNumbers(DbConnection &db, const QList<NumberAccess::Claim> &claims,
                                  const std::function<void(StatementBuilder &, const QStringList &)> &build,
                                  ResultSet &rows, bool &skipped)
{
    // rows starts empty, so every path that allows no number returns no rows.
    rows = ResultSet();
    const QStringList known = NumberAccess::knownNumbers(claims);
    ResultSet checked;
    // Without a check statement, nothing is read, and judge decides from an empty result.
    if (const std::optional<Statement> check = NumberAccess::statement(claims)) {
        StatementBuilder list;
        // The listing is first built for every known number so that it can share one round trip
        // with the check.
        build(list, known);
        // The check and the listing: one round trip.
        const QList<ResultSet> read = db.selectTogether({*check, list.statement()});
        // value() gives an empty ResultSet when fewer results come back than were asked for.
        checked = read.value(0);
        rows = read.value(1);
    }
    const QStringList allowed = reportAccess(NumberAccess::judge(checked, claims), skipped);
    if (allowed.isEmpty()) {
        rows = ResultSet();
        return {};
    }
    // A number left out: its rows must not be shown, so the listing runs again without it.
    if (QSet<QString>(allowed.begin(), allowed.end()) != QSet<QString>(known.begin(), known.end())) {
        StatementBuilder list;
        build(list, allowed);
        rows = db.select(list.statement());
    }
    return allowed;
}

QHash<QString, QString> refusedNumbers(DbConnection &db, const QList<NumberAccess::Claim> &claims)
{
    const NumberAccess::Outcome outcome = NumberAccess::check(db, claims);
    // One claim per number: the refusals follow the claims left out, in order.
    QHash<QString, QString> refused;
    qsizetype next = 0;
    // This relies on check giving one refusal per claim it leaves out, in claim order. If there
    // are fewer refusals, value() gives an empty message.
    for (const NumberAccess::Claim &c : claims) {
        if (!outcome.allowed.contains(c.number))
            refused.insert(c.number, outcome.refusals.value(next++));
    }
    return refused;
}

int failed(const AppError &error)
{
    printError(error.message());
    const auto *config = dynamic_cast<const ConfigError *>(&error);
    // Only a ConfigError of kind Value counts as a refusal, and every other AppError is a failure.
    return config && config->kind() == ConfigError::Kind::Value ? kRefused : kFailed;
}

int finishOutput(int code)
{
    // Checking the error flag as well as the flush also catches an earlier write to standard
    // output that failed, such as one printRows left for this final check.
    const bool bad = std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!bad)
        return code;
    printError(QStringLiteral("결과를 출력할 수 없습니다: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    return kFailed;
}

} // namespace Cli
