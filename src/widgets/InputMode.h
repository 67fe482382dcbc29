#pragma once

// Switches the keyboard input method between Hangul (true) and alphanumeric
// (false) mode. On Windows this sets the input context's conversion mode;
// elsewhere no input method can be switched from the program, so the focused
// widget gets the nearest Qt hint (Latin-only input for alphanumeric mode,
// no restriction for Hangul mode), which input methods that read hints honour.
void setInputMode(bool hangul);
