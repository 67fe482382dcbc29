#pragma once

#include <QString>

class QLabel;
class QWidget;

// The busy indicator: a panel with an animated image over the window while a
// long command runs.
namespace BusyIndicator {

// The animation shown; empty selects the one built into the program.
void setAnimationFile(const QString &path);
QString animationFile();

} // namespace BusyIndicator

// Shows the panel and starts the animation, read anew from its file. A file
// that cannot be read hides the panel again and raises an error. With
// keepCursor false the mouse cursor is hidden.
void showBusy(QWidget *panel, QLabel *animation, bool keepCursor);

// Stops the animation at its first frame and hides the panel; with
// showCursor true the mouse cursor is shown.
void hideBusy(QWidget *panel, QLabel *animation, bool showCursor);
