#include "ConfigurationLoad.h"

#include "gui/UserMessages.h"
#include "lib/ConfigError.h"

std::optional<AppConfig> loadConfigurationOrShowError()
{
    try {
        return AppConfig::load();
    } catch (const ConfigError &error) {
        UserMessages::current().error(nullptr, error.message());
        return std::nullopt;
    }
}
