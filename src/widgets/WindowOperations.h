#pragma once

#include <initializer_list>

class QWidget;

// Centres each control on the window: half the window's outer size less half
// the control's, the control's position measured inside its parent.
void CenterControls(QWidget *window, std::initializer_list<QWidget *> controls);

// Forces the mouse cursor shown or hidden, whatever was asked before.
void SetCursorVisible(bool visible);
bool IsCursorHidden();

// Returns after more than `milliseconds` have passed, with the window's
// events (input, paint, timers) handled meanwhile; sleeps between events.
void WaitWithMessages(int milliseconds);
