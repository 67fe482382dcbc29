/*
 * Checks and stores the account a client registers for a receiving fax number, and keeps the
 * registered list of number(password) entries that goes with it. save tests the form in order: fax
 * length, password, email, then text the table can store. It then either inserts a new account
 * under a fresh code or, for an existing one, checks its password and verification code before
 * updating it. The Outcome carries either a refusal message and focus or the updated entries and
 * their comma-joined list text. Statements use named parameters spelled from AccountFields.
 */
#include "AccountSave.h"

#include "AccountFields.h"
#include "ClientAccount.h"
#include "ClientSettings.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/StatementBuilder.h"
#include "text/Cp949Codec.h"
#include "text/TextHelpers.h"

#include <algorithm>

namespace AccountSave {

namespace {

QString tooManyNumbersMessage()
{
    return QStringLiteral("수신 팩스번호는 %1개까지 등록할 수 있습니다.").arg(ClientSettings::kMaxEntries);
}

// A new account code that another client took first is drawn again this many times.
constexpr int kCodeAttempts = 10;

Outcome refuse(const QString &message, Focus focus)
{
    Outcome o;
    o.message = message;
    o.focus = focus;
    return o;
}

// Blank entries are dropped both when counting against ClientSettings::kMaxEntries and when
// joining the list text.
QStringList nonEmpty(const QStringList &entries)
{
    QStringList out;
    for (const QString &e : entries)
        if (!e.isEmpty())
            out << e;
    return out;
}

// The update of an existing account by a save.
Statement accountUpdate(const Form &form, const QString &number, const QDateTime &now)
{
    using namespace AccountFields;
    StatementBuilder update;
    update.add(QStringLiteral("update %1 set %2=:PASSWORD").arg(table, password));
    update.setParam(QStringLiteral("PASSWORD"), form.password);
    // When the form's email is blank, the email field is not written at all; otherwise it takes
    // the form's address only for ReceiveMethod::Email and is emptied for any other method.
    if (!trimText(form.email).isEmpty()) {
        if (form.receiveMethod == ReceiveMethod::Email) {
            update.add(QStringLiteral(" , %1=:EMAIL ").arg(email));
            update.setParam(QStringLiteral("EMAIL"), form.email);
        } else {
            update.add(QStringLiteral(" , %1='' ").arg(email));
        }
    }
    update.add(QStringLiteral(" , %1=:CHANGED_AT ").arg(changedAt));
    update.add(QStringLiteral(" , %1=:RECEIVE_METHOD ").arg(receiveMethod));
    update.add(QStringLiteral(" where %1=:FAX ").arg(faxNumber));
    update.setParam(QStringLiteral("CHANGED_AT"), timeStamp(now));
    update.setParam(QStringLiteral("RECEIVE_METHOD"), QString::number(form.receiveMethod));
    update.setParam(QStringLiteral("FAX"), number);
    return update.statement();
}

// The extra columns and values follow the seven fixed ones, so extra.values must line up with
// extra.columns, and any placeholders they add are bound by extra.bind.
Statement accountInsert(const NewAccount &account, const QString &code, const QDateTime &now, const ExtraColumns &extra)
{
    using namespace AccountFields;
    StatementBuilder insert;
    const QStringList columns =
        QStringList{AccountFields::code, name, faxNumber, password, email, changedAt, receiveMethod} + extra.columns;
    const QStringList values =
        QStringList{QStringLiteral(":CODE"),          QStringLiteral(":NAME"),  QStringLiteral(":FAX"),
                    QStringLiteral(":PASSWORD"),      QStringLiteral(":EMAIL"), QStringLiteral(":CHANGED_AT"),
                    QStringLiteral(":RECEIVE_METHOD")}
        + extra.values;
    insert.add(QStringLiteral("insert into %1 (%2) values ").arg(table, columns.join(QLatin1Char(','))));
    insert.add(QStringLiteral(" (%1)").arg(values.join(QLatin1Char(','))));
    insert.setParam(QStringLiteral("CODE"), code);
    insert.setParam(QStringLiteral("NAME"), trimText(account.name));
    insert.setParam(QStringLiteral("FAX"), account.number);
    insert.setParam(QStringLiteral("PASSWORD"), trimText(account.password));
    insert.setParam(QStringLiteral("EMAIL"), trimText(account.email));
    insert.setParam(QStringLiteral("CHANGED_AT"), timeStamp(now));
    insert.setParam(QStringLiteral("RECEIVE_METHOD"), QString::number(account.receiveMethod));
    if (extra.bind)
        extra.bind(insert);
    return insert.statement();
}

} // namespace

QString storableProblem(const QString &name, const QString &email, const QString &faxNumber)
{
    struct Field {
        const char16_t *label;
        QString text;
        int width;
    };
    // Widths are in CP949 bytes, where a Hangul syllable takes two, hence width/2 in the message:
    // a name of 21 syllables is 42 bytes and is refused against 40. Only the name is trimmed
    // before the check.
    const Field fields[] = {
        {u"수신처명", trimText(name), 40},
        {u"이메일 주소", email, 60},
        {u"수신 팩스번호", faxNumber, 30},
    };
    for (const Field &f : fields) {
        const QString label = QString::fromUtf16(f.label);
        if (!Cp949::canEncode(f.text))
            return QStringLiteral("%1에 저장할 수 없는 문자가 있습니다. 한글, 영문, 숫자와 기호로 입력해 주세요.")
                .arg(label);
        if (Cp949::byteLength(f.text) > f.width)
            return QStringLiteral("%1은(는) %2바이트(한글 %3자)까지 입력할 수 있습니다.")
                .arg(label)
                .arg(f.width)
                .arg(f.width / 2);
    }
    return {};
}

QString timeStamp(const QDateTime &now)
{
    // A two-digit year, then month and day, a space, then hours and minutes: the form the
    // changedAt field keeps.
    return now.toString(QStringLiteral("yyMMdd HH:mm"));
}

void insertWithFreshCode(DbConnection &db, const NewAccount &account, const QDateTime &now, const ExtraColumns &extra)
{
    // Each pass draws the code again, so a code that another client took between the select and
    // the insert is replaced by one drawn after it.
    for (int attempt = 0;; ++attempt) {
        const QString code = nextAccountCode(db);
        try {
            db.execute(accountInsert(account, code, now, extra));
            return;
        } catch (const DbError &e) {
            // Any other error is rethrown at once; a duplicate is retried until attempt reaches
            // kCodeAttempts, so at most 11 inserts are tried.
            if (!e.isDuplicateKey() || attempt >= kCodeAttempts)
                throw;
        }
    }
}

QString nextAccountCode(DbConnection &db)
{
    StatementBuilder highest;
    highest.add(
        QStringLiteral("select %1 from %2 order by %1 desc limit 1 ").arg(AccountFields::code, AccountFields::table));
    // The new code is the highest code read as a number plus one: a highest code of 1041 gives
    // 1042.
    return QString::number(textToInt(db.select(highest.statement()).text(0, 0)) + 1);
}

QString passwordProblem(const QString &password)
{
    if (Cp949::byteLength(password) != 4 || !Cp949::canEncode(password))
        return QStringLiteral("비밀번호를 숫자 4자리로 넣어 주세요 ");
    // The registered list keeps "number(password)" entries joined by ",", and
    // the account keeps the password trimmed: a blank or control character
    // would make the two differ and lock the number out at the next start.
    const bool blankInside = std::any_of(password.begin(), password.end(), [](QChar c) { return c.unicode() <= 32; });
    if (password.contains(QLatin1Char(',')) || password.contains(QLatin1Char('('))
        || password.contains(QLatin1Char(')')) || blankInside)
        return QStringLiteral("비밀번호에는 쉼표(,), 괄호, 빈칸을 쓸 수 없습니다. 숫자 4자리로 넣어 주세요 ");
    return {};
}

Outcome save(DbConnection &db, const Form &form, const QDateTime &now)
{
    // The fax number is measured as typed, before cleanText: fewer than 9 bytes, such as 8 digits,
    // is refused with the focus on the fax field.
    if (Cp949::byteLength(form.faxNumber) < 9)
        return refuse(QStringLiteral("수신 팩스번호를 정확히 입력해주세요 "), Focus::FaxNumber);
    if (Cp949::byteLength(form.password) != 4 || !Cp949::canEncode(form.password))
        return refuse(passwordProblem(form.password), Focus::Password);
    if (form.receiveMethod == ReceiveMethod::Email && !form.email.contains(QLatin1Char('@')))
        return refuse(QStringLiteral("이메일 주소가 정확하지 않습니다."), Focus::None);
    if (const QString problem = passwordProblem(form.password); !problem.isEmpty())
        return refuse(problem, Focus::Password);

    const QString number = cleanText(form.faxNumber);
    if (const QString problem = storableProblem(form.name, form.email, number); !problem.isEmpty())
        return refuse(problem, Focus::None);
    // For number N and password P the entry reads N(P), the form the registered list keeps.
    const QString newEntry = number + QLatin1Char('(') + form.password + QLatin1Char(')');
    const ClientAccount account = ClientAccount::load(db, number);
    QStringList entries = form.entries;

    // A new account is inserted without any password or verification check; when kMaxEntries
    // non-blank entries are already listed, the new number is refused.
    if (!account.exists) {
        if (nonEmpty(entries).size() >= ClientSettings::kMaxEntries) {
            Outcome o = refuse(tooManyNumbersMessage(), Focus::FaxNumber);
            o.number = number;
            return o;
        }
        insertWithFreshCode(db, {number, form.name, form.password, form.email, form.receiveMethod}, now);
        Outcome o;
        o.saved = o.created = true;
        o.number = number;
        // The entries come back as given, while listText also carries the new entry.
        o.entries = entries;
        o.listText = (nonEmpty(entries) << newEntry).join(QLatin1Char(','));
        return o;
    }

    Outcome refused;
    refused.number = number;
    // An account stored with an empty password accepts any password from the form.
    if (!account.password.isEmpty() && account.password != form.password) {
        refused.message = QStringLiteral("비밀번호가 틀립니다. 벨모라에 문의하십시요");
        return refused;
    }
    if (account.verificationCode != form.code) {
        refused.message = QStringLiteral("입력된 핸드폰으로 받은 인증번호를 정확히 입력해주세요.");
        refused.focus = Focus::Code;
        refused.selectCode = true;
        return refused;
    }
    const bool selected = form.selectedEntry >= 0 && form.selectedEntry < entries.size();
    const QString selectedText = selected ? entries.at(form.selectedEntry) : QString();
    // The selected entry is reused only when its text before the bracket is the same number. Then
    // nothing is appended and the limit is not checked, so an account whose entry is already
    // listed can be saved even at the limit.
    const bool append =
        !selected || !selectedText.contains(QLatin1Char('(')) || splitAtBracket(selectedText, u'(').head != number;
    if (append && nonEmpty(entries).size() >= ClientSettings::kMaxEntries) {
        refused.message = tooManyNumbersMessage();
        refused.focus = Focus::FaxNumber;
        return refused;
    }

    // The update runs only once every refusal has been passed, so a refused save writes nothing.
    db.execute(accountUpdate(form, number, now));

    if (append)
        entries << newEntry;
    Outcome o;
    o.saved = true;
    o.number = number;
    o.entries = entries;
    o.listText = nonEmpty(entries).join(QLatin1Char(','));
    return o;
}

} // namespace AccountSave
