/*
 * Plays a beep through a replaceable handler kept in a function-local static. When no handler is
 * set it falls back to the Windows message beep, or to Qt's beep on other platforms.
 */
#include "Beep.h"

#include <QApplication>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
std::function<void()> &handler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void SoundBeep()
{
    // A non-empty handler fully replaces the system beep.
    if (handler()) {
        handler()();
        return;
    }
#ifdef _WIN32
    MessageBeep(MB_OK);
#else
    QApplication::beep();
#endif
}

void SetBeepHandler(std::function<void()> h)
{
    handler() = std::move(h);
}
