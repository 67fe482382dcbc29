/*
 * Wraps one configuration value with a description of where it came from, and converts it to the
 * kind each key needs. Each converter either returns the value or calls refuse, which throws a
 * ConfigError of Kind::Value naming that origin, the raw text and the reason.
 */
#include "SettingValue.h"
#include "text/MessageText.h"

#include "ConfigError.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

SettingValue SettingValue::fromFile(const QString &path, const QString &section, const QString &key,
                                    const QString &text)
{
    return {QStringLiteral("설정 파일 %1 의 [%2] %3")
                .arg(shownInMessage(path), shownInMessage(section), shownInMessage(key)),
            text};
}

SettingValue SettingValue::fromEnvironment(const char *name)
{
    // An unset variable gives a default SettingValue, which callers test with isSet before using
    // it.
    if (!qEnvironmentVariableIsSet(name))
        return {};
    return {QStringLiteral("환경 변수 %1").arg(QLatin1String(name)), qEnvironmentVariable(name)};
}

void SettingValue::refuse(const QString &why) const
{
    throw ConfigError(
        ConfigError::Kind::Value,
        QStringLiteral("%1 의 값 \"%2\" 을(를) 쓸 수 없습니다: %3").arg(origin, shownInMessage(text), why));
}

int SettingValue::wholeNumber(int min, int max) const
{
    const QString t = text.trimmed();
    // At most nine digits, so toInt cannot overflow, and signs, inner spaces and "0x" are refused;
    // e.g. wholeNumber(1, 65535) on " 8080 " gives 8080 and on "70000" refuses.
    bool digitsOnly = !t.isEmpty() && t.size() <= 9;
    for (QChar c : t)
        digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
    const int value = digitsOnly ? t.toInt() : -1;
    if (!digitsOnly || value < min || value > max)
        refuse(QStringLiteral("%1에서 %2 사이의 정수여야 합니다.").arg(min).arg(max));
    return value;
}

QString SettingValue::nonEmpty() const
{
    if (text.trimmed().isEmpty())
        refuse(QStringLiteral("비어 있으면 안 됩니다."));
    // The untrimmed text is returned; callers that want it trimmed trim it themselves.
    return text;
}

QString SettingValue::optionalPath() const
{
    const QString t = text.trimmed();
    if (t == QLatin1String("~"))
        return QDir::homePath();
    // Only "~" alone or a leading "~/" is expanded, so "~user/x" is kept as written; e.g.
    // "~/snd.wav" becomes the home path followed by "/snd.wav".
    if (t.startsWith(QLatin1String("~/")))
        return QDir::homePath() + t.mid(1);
    return t;
}

QString SettingValue::folder() const
{
    const QString path = optionalPath();
    if (path.isEmpty())
        refuse(QStringLiteral("폴더를 지정해야 합니다."));
    return path;
}

QString SettingValue::existingFile() const
{
    const QString path = optionalPath();
    // An empty value is allowed and returned empty; a folder is refused because isFile is false
    // for it.
    if (!path.isEmpty() && !QFileInfo(path).isFile())
        refuse(QStringLiteral("그런 파일이 없습니다."));
    return path;
}

int SettingValue::choice(const QStringList &allowed) const
{
    // Matching is case-insensitive only if the allowed list is written in lower case.
    const qsizetype index = allowed.indexOf(text.trimmed().toLower());
    if (index < 0)
        refuse(QStringLiteral("%1 중 하나여야 합니다.").arg(allowed.join(QStringLiteral(", "))));
    return int(index);
}

bool SettingValue::onOff() const
{
    static const QStringList on{QStringLiteral("1"), QStringLiteral("on"), QStringLiteral("yes"),
                                QStringLiteral("true")};
    static const QStringList off{QStringLiteral("0"), QStringLiteral("off"), QStringLiteral("no"),
                                 QStringLiteral("false")};
    const QString t = text.trimmed().toLower();
    if (on.contains(t))
        return true;
    // Any word in neither list is refused, so an empty value is refused too.
    if (!off.contains(t))
        refuse(QStringLiteral("1 (on) 또는 0 (off) 이어야 합니다."));
    return false;
}
