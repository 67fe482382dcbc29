/*
 * Turns an exception that escapes a handler into a message shown through the Interaction, so the
 * caller gets false instead of the exception.
 */
#include "Guarded.h"

#include "AppError.h"
#include "Interaction.h"

QString errorText(std::exception_ptr error)
{
    try {
        // Rethrowing lets the catch clauses pick the message by the exception's type.
        std::rethrow_exception(error);
    } catch (const AppError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("알 수 없는 오류가 발생했습니다.");
    }
}

bool runGuarded(Interaction &interaction, QWidget *window, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        interaction.error(window, errorText(std::current_exception()));
        return false;
    }
}
