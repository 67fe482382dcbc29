#pragma once

#include "config/AppConfig.h"
#include "widgets/Interaction.h"

#include <optional>

// The window's configuration, or nothing after the error box has told the
// user why it cannot be used (the window then stops before connecting).
std::optional<AppConfig> loadConfigurationOrShowError(Interaction &interaction = Interaction::standard());
