#pragma once

#include <initializer_list>

class QWidget;

// Centres each control on the window: half the window's outer size less half
// the control's, the control's position measured inside its parent.
void centerControls(QWidget *window, std::initializer_list<QWidget *> controls);

// Forces the mouse cursor shown or hidden, whatever was asked before.
void setCursorVisible(bool visible);
bool isCursorHidden();

// Returns after more than `milliseconds` have passed, with the window's
// events (input, paint, timers) handled meanwhile; sleeps between events.
void waitWithMessages(int milliseconds);
