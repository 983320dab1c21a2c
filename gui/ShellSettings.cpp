#include "gui/ShellSettings.h"

#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

sShellSettings loadShellSettings() {
    sShellSettings settings;
    const std::optional<cIniFile> file = cIniFile::load(programDir() + "Varnix.ini");
    if (!file) return settings;
    const auto value = [&](const char* key) { return file->value("Shell", key).value_or(""); };
    settings.homeAddress = value("HomeAddress");
    settings.homeHost = value("HomeHost");
    settings.homeDomain = value("HomeDomain");
    return settings;
}
