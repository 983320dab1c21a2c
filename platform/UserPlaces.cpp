#include "platform/UserPlaces.h"

#include "platform/Charset.h"
#include "platform/Files.h"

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

// "varnix/" under the XDG base folder `variable`, else under $HOME + `fallback`.
std::string varnixFolder(const char* variable, const char* fallback) {
    std::optional<std::string> base = absoluteVariable(variable);
    if (!base) {
        const std::optional<std::string> home = absoluteVariable("HOME");
        if (!home) return {};
        base = *home + fallback;
    }
    return utf8ToCp1251Exact(*base + "/varnix/").value_or("");
}

}  // namespace

sUserPlaces userPlaces() {
    const sUserPlaces places{runtimeFolder(), varnixFolder("XDG_CONFIG_HOME", "/.config"),
                             varnixFolder("XDG_DATA_HOME", "/.local/share")};
    if (!places.configFolder.empty()) makeFolders(places.configFolder, 0700);
    return places;
}
