/*
 * Loads the application configuration; a ConfigError is shown in an error box and yields an empty
 * result, while any other exception propagates.
 */
#include "ConfigurationLoad.h"

#include "config/ConfigError.h"

std::optional<AppConfig> loadConfigurationOrShowError(Interaction &interaction)
{
    try {
        return AppConfig::load();
    } catch (const ConfigError &error) {
        interaction.error(nullptr, error.message());
        return std::nullopt;
    }
}
