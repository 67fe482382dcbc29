#pragma once

#include "Statement.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The text of one statement, built line by line, with named text parameters
// (":NAME", names ignoring case). An operation builds one, turns it into a
// Statement and hands that to the connection; the builder holds no rows.
class StatementBuilder {
public:
    void clear();
    void add(const QString &line);
    QStringList lines() const { return lines_; }
    QString text() const { return lines_.join(QLatin1Char('\n')); }

    void setParam(const QString &name, const QString &value);
    QString param(const QString &name) const { return params_.value(name.toLower()); }

    // The statement as it is sent: CP949 bytes, the values apart from the
    // text. Throws AppError for a parameter without a value or a text that
    // CP949 cannot carry.
    Statement statement() const;

private:
    QStringList lines_;
    QHash<QString, QString> params_;
};
