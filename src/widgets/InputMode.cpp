/*
 * Sets the keyboard input mode for the active window on Windows, or the input hints of the focused
 * widget elsewhere; when there is no such window, context or widget, nothing changes.
 */
#include "InputMode.h"

#include <QApplication>
#include <QWidget>

#ifdef _WIN32
#include <windows.h>
#include <imm.h>
#endif

void setInputMode(bool hangul)
{
#ifdef _WIN32
    if (QWidget *window = QApplication::activeWindow()) {
        HWND handle = reinterpret_cast<HWND>(window->winId());
        if (HIMC context = ImmGetContext(handle)) {
            const DWORD mode = hangul ? IME_CMODE_NATIVE : IME_CMODE_ALPHANUMERIC;
            ImmSetConversionStatus(context, mode, hangul ? 1 : 0);
            // The context obtained from the window is handed back once the mode is set.
            ImmReleaseContext(handle, context);
        }
    }
#else
    if (QWidget *focused = QApplication::focusWidget()) {
        Qt::InputMethodHints hints = focused->inputMethodHints();
        hints.setFlag(Qt::ImhLatinOnly, !hangul);
        hints.setFlag(Qt::ImhPreferLatin, !hangul);
        focused->setInputMethodHints(hints);
    }
#endif
}
