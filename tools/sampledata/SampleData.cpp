/*
 * Turns a SampleDataOptions into one SQL script written straight to a FILE stream. Each random
 * choice comes from one mt19937 seeded by options.seed, so the same options give the same script.
 * The script runs in order: session settings and DELETEs; one INSERT of shop rows; one INSERT of
 * accounts; then the order lines, grouped by Writer into INSERTs; then a COMMIT. Every text value
 * passes through sqlText, so the whole script is CP949 bytes. The order rows point at shop codes
 * and fax numbers that appear in the shop and account inserts.
 */
#include "SampleData.h"

#include "text/Cp949Codec.h"
#include "text/TextHelpers.h"

#include <random>

namespace {

const char16_t *const kShopNames[] = {
    u"교보문고 광화문점", u"영풍문고 종로점", u"서울문고",      u"반디앤루니스 강남", u"똠방각하 책방",
    u"햇살서점",          u"푸른숲 서점",     u"대전 계룡문고", u"부산 영광도서",     u"광주 충장서림",
    u"인천 대한서림",     u"수원 경기서적",   u"청주 일선문고", u"전주 홍지서림",     u"울산 중앙서점",
    u"대구 교학사서점",   u"춘천 청구서적",   u"제주 우생당",   u"창원 학문당",       u"포항 죽도서점",
    u"김해 책나라",       u"뙤약볕 북카페",   u"쌍문 동네책방", u"꽃밭서점",
};

const char16_t *const kAddresses[] = {
    u"서울특별시 종로구 세종대로 1",    u"서울특별시 강남구 테헤란로 152",   u"부산광역시 중구 중앙대로 24",
    u"대전광역시 중구 중앙로 101",      u"광주광역시 동구 충장로 55",        u"인천광역시 남동구 인하로 501",
    u"경기도 수원시 팔달구 정조로 800", u"충청북도 청주시 상당구 상당로 75", u"전라북도 전주시 완산구 팔달로 212",
    u"제주특별자치도 제주시 관덕로 32",
};

const char16_t *const kTitles[] = {
    u"수학의 정석 기본편",
    u"해커스 토익 보카",
    u"개념원리 수학 I",
    u"어린왕자",
    u"토지 1",
    u"태백산맥 세트",
    u"나미야 잡화점의 기적",
    u"자바의 정석",
    u"코스모스",
    u"사피엔스",
    u"총, 균, 쇠",
    u"채식주의자",
    u"82년생 김지영",
    u"완득이",
    u"아몬드",
    u"미움받을 용기",
    u"마당을 나온 암탉",
    u"똠얌꿍 요리책",
    u"EBS 수능특강 국어영역 문학",
    u"쎈 중등수학 2-1",
    u"우리말 맞춤법 띄어쓰기 사전 개정증보판 제3판 (전국 국어교사모임 추천도서)",
    u"Harry Potter and the Philosopher's Stone",
};

const char16_t *const kPublishers[] = {
    u"성지출판",     u"해커스어학연구소",
    u"개념원리",     u"문학동네",
    u"마로니에북스", u"해냄",
    u"현대문학",     u"도우출판",
    u"사이언스북스", u"김영사",
    u"창비",         u"민음사",
    u"좋은책신사고", u"한국교육방송공사",
    u"Bloomsbury",   u"다산북스 (김영하 저)",
};

const char16_t *const kRemarks[] = {
    u"", u"", u"", u"", u"급함", u"**급함", u"반품불가", u"**", u"낱권", u"세트로", u"**재고확인", u"포장요망",
};

const char16_t *const kNotes[] = {
    u"", u"김철수", u"이영희 과장", u"오후 배송 부탁", u"박민수", u"금요일까지", u"최대리",
};

// N is deduced from the array, so each entry from 0 to N-1 is equally likely; the bounds of
// uniform_int_distribution are inclusive.
template<size_t N> QString pick(std::mt19937 &rng, const char16_t *const (&list)[N])
{
    return QString::fromUtf16(list[std::uniform_int_distribution<size_t>(0, N - 1)(rng)]);
}

// Encodes to CP949 first and escapes the encoded bytes, then wraps them in single quotes. For
// example, O'Neil becomes 'O\'Neil'.
QByteArray sqlText(const QString &text)
{
    // CP949 trail bytes never take the values of a quote or a backslash,
    // so escaping byte by byte is safe.
    QByteArray bytes = Cp949::encode(text);
    QByteArray out = "'";
    for (char c : bytes) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '\'';
    return out;
}

QByteArray sqlNumber(qint64 n)
{
    return QByteArray::number(n);
}

// Zero-pads both parts, so 545 minutes gives "09:05". Hours are not wrapped at 24.
QString hhmm(int minutes)
{
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Collects order rows into multi-row INSERTs so the script does not need one statement per line.
class Writer {
public:
    explicit Writer(std::FILE *out) : out_(out) { }
    ~Writer() { flush(); }

    void line(const QByteArray &row)
    {
        // The first row of a batch replaces whatever the previous batch left in buffer_ with a
        // fresh INSERT header.
        if (pending_ == 0)
            buffer_ = "INSERT INTO jufax (jqno,jdate,jtime,jpno,jktel,jkcode,jkfcode,jkfname,jdname,jqnty,"
                      "jcname,jsucost,jbigo,jisbn,jend,jsenddate,jsendtime,jendmsg,jkddname,jcheck) VALUES\n";
        else
            buffer_ += ",\n";
        buffer_ += row;
        // Caps each statement at 2000 rows; the 2001st row starts a new INSERT.
        if (++pending_ == 2000)
            flush();
    }

    // buffer_ is not cleared here; resetting pending_ is enough, because the next line() rebuilds
    // it. It also makes the destructor's flush a no-op after an explicit flush.
    void flush()
    {
        if (pending_ == 0)
            return;
        buffer_ += ";\n";
        std::fwrite(buffer_.constData(), 1, size_t(buffer_.size()), out_);
        pending_ = 0;
    }

private:
    std::FILE *out_;
    QByteArray buffer_;
    int pending_ = 0;
};

} // namespace

QStringList demoFaxNumbers()
{
    return {QStringLiteral("0212345678"), QStringLiteral("0315551234"), QStringLiteral("0519998888")};
}

QStringList demoPasswords()
{
    return {QStringLiteral("1234"), QStringLiteral("5678"), QStringLiteral("4321")};
}

void writeSampleData(const SampleDataOptions &options, std::FILE *out)
{
    std::mt19937 rng(options.seed);
    // chance(60) draws 0 to 99 and is true for draws 0 to 59, so about 60% of the time. between
    // includes both ends.
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    // With autocommit off, the DELETEs and all the INSERTs below become visible together at the
    // final COMMIT.
    QByteArray head =
        "SET NAMES latin1;\nSET autocommit=0;\nDELETE FROM jufax;\nDELETE FROM jumchul;\nDELETE FROM cpan2;\n";
    std::fwrite(head.constData(), 1, size_t(head.size()), out);

    // Shops: codes 00001.., the special shop 00618; 99999 has no shop row.
    QList<QString> shopCodes;
    QByteArray shops = "INSERT INTO jumchul (mcode,mname,maddr,motel,mofax) VALUES\n";
    const int shopCount = int(std::size(kShopNames));
    // Runs one step past the name list. The extra step writes the fixed shop 00618. The other
    // codes are i+1 padded to five digits, so i=0 gives 00001.
    for (int i = 0; i <= shopCount; ++i) {
        const QString code =
            i == shopCount ? QStringLiteral("00618") : QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        const QString name = i == shopCount ? QStringLiteral("한빛 도매센터") : QString::fromUtf16(kShopNames[i]);
        const QString tel =
            QStringLiteral("0%1-%2-%3").arg(between(2, 64)).arg(between(200, 999)).arg(between(1000, 9999));
        const QString fax =
            QStringLiteral("0%1-%2-%3").arg(between(2, 64)).arg(between(200, 999)).arg(between(1000, 9999));
        shopCodes << code;
        shops += (i ? ",\n(" : "(") + sqlText(code) + ',' + sqlText(name) + ',' + sqlText(pick(rng, kAddresses)) + ','
                 + sqlText(tel) + ',' + sqlText(fax) + ')';
    }
    shops += ";\n";
    std::fwrite(shops.constData(), 1, size_t(shops.size()), out);
    // 99999 is added only after the shop INSERT has been written, so orders can name a shop code
    // that has no shop row.
    shopCodes << QStringLiteral("99999");

    // Accounts of the first numbers (receive method: this client).
    const QStringList passwords = demoPasswords();
    QByteArray accounts = "INSERT INTO cpan2 (CCODE,CCNAME,COFAX,coman2,CEMAIL,comantel,concode) VALUES\n";
    // Only as many numbers as there are demo passwords get accounts. Any further numbers still
    // receive orders but have no account.
    const int accountCount = int(qMin(options.faxNumbers.size(), passwords.size()));
    for (int i = 0; i < accountCount; ++i) {
        accounts += (i ? ",\n(" : "(") + sqlNumber(i + 1) + ',' + sqlText(QStringLiteral("벨모라 출판 %1").arg(i + 1))
                    + ',' + sqlText(options.faxNumbers.at(i)) + ',' + sqlText(passwords.at(i)) + ','
                    + sqlText(QStringLiteral("orders%1@velmora.co.kr").arg(i + 1)) + ','
                    + sqlText(QStringLiteral("091001 09:00")) + ",'1')";
    }
    accounts += ";\n";
    // With no accounts, the INSERT would have an empty VALUES list, so it is not written.
    if (accountCount > 0)
        std::fwrite(accounts.constData(), 1, size_t(accounts.size()), out);

    Writer writer(out);
    // Any lines value of 0 or less selects the demo set.
    const bool demo = options.lines <= 0;
    // Keeps between(0, days - 1) below from being given an empty range.
    const int days = qMax(1, options.days);
    qint64 written = 0;
    int orderNo = 0;
    const QDate today = options.lastDay;

    auto writeOrder = [&](const QDate &day, const QString &fax, int faxIndex, int lineCount) {
        // Numbers orders across the whole script, so the 7th order gets "000007". The modulo makes
        // the 1000000th wrap to "000000".
        const QString jpno = QStringLiteral("%1").arg(++orderNo % 1000000, 6, 10, QLatin1Char('0'));
        const int minute = between(8 * 60, 19 * 60);
        const bool isToday = day == today;
        QString state;
        // Orders from the last day get state 6 about 60% of the time. Otherwise, about 4% get 9
        // and the rest get a uniform 0 to 8.
        if (isToday && chance(60))
            state = QStringLiteral("6");
        else if (chance(4))
            state = QStringLiteral("9"); // unknown to the client: no label
        else
            state = QString::number(between(0, 8));
        const QString shop = shopCodes.at(between(0, int(shopCodes.size()) - 1));
        const QString kfcode = QStringLiteral("%1").arg(faxIndex + 1, 5, 10, QLatin1Char('0'));
        const QString kfname = QStringLiteral("벨모라 출판 %1").arg(faxIndex + 1);
        const QString note = pick(rng, kNotes);
        // The send date, send time and send message are filled in only when the state is neither 6
        // nor 0; otherwise these three columns are NULL.
        const bool sent = state != QLatin1String("6") && state != QLatin1String("0");
        const QString date = dateToText(day);
        for (int l = 0; l < lineCount; ++l) {
            const int qnty = chance(3) ? between(1000, 1500) : between(1, 30);
            // Pads the 10-digit number to 10 places, so draws of 123 and 45 give 12300045. That
            // becomes 0012300045 and then 9790012300045.
            const QString isbn = QStringLiteral("979%1").arg(qint64(between(0, 99999)) * 100000 + between(0, 99999), 10,
                                                             10, QLatin1Char('0'));
            QByteArray row =
                '(' + sqlNumber(l + 1) + ',' + sqlText(date) + ',' + sqlText(hhmm(minute)) + ',' + sqlText(jpno) + ','
                + sqlText(fax) + ',' + sqlText(shop) + ',' + sqlText(kfcode) + ',' + sqlText(kfname) + ','
                + sqlText(pick(rng, kTitles)) + ',' + sqlNumber(qnty) + ',' + sqlText(pick(rng, kPublishers)) + ','
                + sqlNumber(between(8, 45) * 1000) + ',' + sqlText(pick(rng, kRemarks)) + ',' + sqlText(isbn) + ','
                + sqlText(state) + ',' + (sent ? sqlText(date) : QByteArray("NULL")) + ','
                + (sent ? sqlText(hhmm(qMin(minute + between(1, 30), 23 * 60 + 59))) : QByteArray("NULL")) + ','
                + (sent ? sqlText(QStringLiteral("정상전송")) : QByteArray("NULL")) + ',' + sqlText(note) + ",'0')";
            writer.line(row);
            ++written;
        }
    };

    if (demo) {
        // Walks from the oldest day to lastDay, so order numbers rise with the date.
        for (int d = days - 1; d >= 0; --d) {
            const QDate day = today.addDays(-d);
            for (int f = 0; f < options.faxNumbers.size(); ++f) {
                const int orders = between(2, 6);
                for (int o = 0; o < orders; ++o)
                    writeOrder(day, options.faxNumbers.at(f), f, between(1, 12));
            }
        }
        // A long order for the printed sheet over several pages.
        writeOrder(today, options.faxNumbers.value(0), 0, 60);
    } else {
        // The last order is cut to the lines still owed, so exactly options.lines rows are
        // written. With 8 of 10 written and a draw of 5, it gets 2 lines.
        while (written < options.lines) {
            const QDate day = today.addDays(-between(0, days - 1));
            const int f = between(0, int(options.faxNumbers.size()) - 1);
            writeOrder(day, options.faxNumbers.at(f), f, int(qMin<qint64>(between(1, 9), options.lines - written)));
        }
    }
    // Writes the final partial batch before the COMMIT, which must come after every INSERT.
    writer.flush();
    std::fputs("COMMIT;\n", out);
}
