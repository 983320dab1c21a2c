#include "platform/UserPlaces.h"

#include "platform/Charset.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace {

// The variable's value when it is an absolute path.
std::optional<std::string> absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::string(value);
}

// `path` (UTF-8) made if missing; true when it is then a folder of ours alone, not a link.
bool privateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string runtimeFolder() {
    if (std::optional<std::string> runtime = absoluteVariable("XDG_RUNTIME_DIR"))
        return utf8ToCp1251Exact(*runtime).value_or("");
    const std::string own = "/tmp/varnix-" + std::to_string(geteuid());
    return privateFolder(own) ? own : std::string();
}

std::string settingsStore() {
    std::optional<std::string> config = absoluteVariable("XDG_CONFIG_HOME");
    if (!config) {
        const std::optional<std::string> home = absoluteVariable("HOME");
        if (!home) return {};
        config = *home + "/.config";
        mkdir(config->c_str(), 0700);
    }
    const std::string folder = *config + "/varnix";
    mkdir(folder.c_str(), 0700);
    return utf8ToCp1251Exact(folder + "/Desktop.ini").value_or("");
}

}  // namespace

sUserPlaces userPlaces() { return {runtimeFolder(), settingsStore()}; }
