#pragma once

#include <QString>

// What the new-order alert sounds ([alerts] sound): the system's beep three
// times, nothing, or a sound file (played by the desktop's player; the beep
// when it cannot be played).
struct AlertSound {
    enum class Kind { Beep, Off, File };
    Kind kind = Kind::Beep;
    QString file; // with Kind::File: an absolute path

    friend bool operator==(const AlertSound &, const AlertSound &) = default;
};
