#pragma once

#include <functional>

// The system's default beep.
void SoundBeep();

// Replaces the beep (tests count beeps); an empty handler restores the system's.
void SetBeepHandler(std::function<void()> handler);
