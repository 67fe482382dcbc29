#pragma once

#include <QString>
#include <functional>

// Plays a sound file without waiting for it: on Windows through the system's
// own player, elsewhere through the desktop's player program (paplay, else
// aplay), run without a shell with the file as its one argument. `failed` is
// called once, on the window's thread, when the file cannot be played (no
// such file, no player, a format or device the player refuses).
void playSoundFile(const QString &file, std::function<void()> failed);
