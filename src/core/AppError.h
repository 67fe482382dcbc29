#pragma once

#include <QString>
#include <stdexcept>

// An error that ends the command that raised it; its text is what the user sees.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) { }
    const QString &message() const { return message_; }

private:
    QString message_;
};
