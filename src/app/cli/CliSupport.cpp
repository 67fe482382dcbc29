#include "CliSupport.h"

#include "CliOutput.h"
#include "account/ClientSettings.h"

#include <cstdio>

namespace Cli {

int parse(QCommandLineParser &parser, const QStringList &arguments, const QString &command)
{
    parser.addHelpOption();
    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        return kRefused;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        const QString help = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                       QStringLiteral("faxorders-cli ") + command);
        std::fputs(qPrintable(help), stdout);
        return kDone;
    }
    return -1;
}

QStringList faxNumbers(const QCommandLineParser &parser)
{
    QStringList numbers = parser.values(QStringLiteral("fax"));
    if (numbers.isEmpty()) {
        numbers = ClientSettings::readNumbers();
        if (numbers.isEmpty()) {
            printError(QStringLiteral("등록된 수신 팩스번호가 없습니다. --fax 로 번호를 지정하세요."));
            return {};
        }
    }
    for (const QString &n : numbers) {
        if (n.trimmed().isEmpty()) {
            printError(QStringLiteral("빈 팩스번호는 사용할 수 없습니다."));
            return {};
        }
    }
    if (numbers.size() > ClientSettings::kMaxEntries) {
        printError(QStringLiteral("팩스번호는 %1개까지 지정할 수 있습니다.").arg(ClientSettings::kMaxEntries));
        return {};
    }
    return numbers;
}

} // namespace Cli
