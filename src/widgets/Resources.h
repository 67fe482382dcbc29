#pragma once

// Registers the pictures built into the GUI library (the busy animation, the
// logo); a static library must do so itself. Safe to call often.
void registerResources();
