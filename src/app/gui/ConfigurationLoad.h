#pragma once

#include "lib/AppConfig.h"

#include <optional>

// The window's configuration, or nothing after the error box has told the
// user why it cannot be used (the window then stops before connecting).
std::optional<AppConfig> loadConfigurationOrShowError();
