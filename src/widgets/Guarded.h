#pragma once

#include <QString>
#include <functional>

class Interaction;
class QWidget;

// The window's general error handling: runs a handler and shows any error
// that escapes it in a message box; the window stays usable and what was
// done before the error stays done. Qt lets no exception cross its event
// loop, so every handler is entered through here.
// Returns false when the handler ended in an error.
bool runGuarded(Interaction &interaction, QWidget *window, const std::function<void()> &handler);

// The text to show for an exception escaping a handler.
QString errorText(std::exception_ptr error);
