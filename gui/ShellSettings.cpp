/*
 * Reads the home site's three forms from the installation's settings, unchecked and unchanged.
 */
#include "gui/ShellSettings.h"

sShellSettings loadShellSettings(const cInstallation& installation) {
    const auto value = [&](const char* key) { return installation.setting("Shell", key); };
    return {value("HomeAddress"), value("HomeHost"), value("HomeDomain")};
}
