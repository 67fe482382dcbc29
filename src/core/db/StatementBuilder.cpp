/*
 * Collects statement lines and named parameter values, then turns them into a Statement of CP949
 * pieces and values for DbConnection. Characters that CP949 cannot hold stop the build with an
 * AppError.
 */
#include "StatementBuilder.h"

#include "AppError.h"
#include "NamedParameters.h"
#include "text/Cp949Codec.h"

void StatementBuilder::clear()
{
    lines_.clear();
    params_.clear();
}

void StatementBuilder::add(const QString &line)
{
    lines_ << line;
}

void StatementBuilder::setParam(const QString &name, const QString &value)
{
    // Names are stored and looked up in lower case, so :JPNO matches setParam("jpno", …); setting
    // a name again replaces its value.
    params_.insert(name.toLower(), value);
}

static QByteArray encodeForDatabase(const QString &text, const QString &what)
{
    bool ok = true;
    QByteArray bytes = Cp949::encode(text, &ok);
    if (!ok)
        throw AppError(QStringLiteral("%1에 한글 완성형(CP949)으로 저장할 수 없는 문자가 있습니다.").arg(what));
    return bytes;
}

Statement StatementBuilder::statement() const
{
    Statement bound;
    const PlaceholderText placeholders = replaceNamedParameters(text());
    // A value is encoded once for each use of its name, so a name used twice yields two values,
    // and values stay one fewer than pieces.
    for (const QString &paramName : placeholders.names) {
        auto it = params_.constFind(paramName.toLower());
        // A parameter with no value stops the whole statement before any of it is sent.
        if (it == params_.constEnd())
            throw AppError(QStringLiteral("SQL 문의 매개변수 :%1 의 값이 없습니다.").arg(paramName));
        bound.values << encodeForDatabase(*it, QStringLiteral("입력값"));
    }
    for (const QString &piece : placeholders.pieces)
        bound.pieces << encodeForDatabase(piece, QStringLiteral("SQL 문"));
    return bound;
}
