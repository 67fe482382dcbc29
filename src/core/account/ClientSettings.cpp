/*
 * Reads this machine's registered numbers from a per-machine string value and splits each
 * comma-separated piece at its bracket into a number and a password, keeping the piece as it was
 * stored. readEntries and readNumbers are built on parse, and the message helper masks the
 * password when it names a bad entry.
 */
#include "ClientSettings.h"

#include "platform/Registry.h"
#include "text/TextHelpers.h"

#include <array>

namespace ClientSettings {

const QString &key()
{
    static const QString k = QStringLiteral("SOFTWARE\\KARNOVA\\");
    return k;
}

const QString &numbersName()
{
    static const QString n = QStringLiteral("fax_client_no");
    return n;
}

const QString &sortName()
{
    static const QString n = QStringLiteral("fax_client_sort");
    return n;
}

QList<Entry> parse(const QString &list)
{
    // Room for 20 pieces: entries past the twentieth are not read.
    std::array<QString, kMaxEntries> pieces;
    // splitText fills at most the twenty slots, and the loop skips every slot left empty, so an
    // empty piece between two commas, as in "a,,b", gives no entry.
    splitText(list, u',', pieces);
    QList<Entry> entries;
    for (const QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        BracketParts parts = splitAtBracket(piece, u'(');
        entries << Entry{parts.head, parts.tail, piece};
    }
    return entries;
}

QList<Entry> readEntries()
{
    return parse(readRegString(key(), numbersName()));
}

QStringList readNumbers()
{
    QStringList numbers;
    for (const Entry &e : readEntries())
        numbers << e.number;
    return numbers;
}

bool isWellFormedNumber(const QString &number)
{
    return !number.isEmpty() && isDigitsAndDashes(number);
}

QString malformedEntryMessage(const Entry &entry)
{
    // Only a piece with a bracket carries a password, so only that piece is masked: "12ab(9999)"
    // is shown as "12ab(****)".
    const QString shown = entry.text.contains(QLatin1Char('(')) ? entry.number + QStringLiteral("(****)") : entry.text;
    return QStringLiteral("설정 파일 %1 의 %2 항목 \"%3\" 은(는) 팩스번호가 올바르지 않습니다.")
        .arg(machineSettingsLocation(), numbersName(), shown);
}

} // namespace ClientSettings
