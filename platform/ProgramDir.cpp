#include "platform/ProgramDir.h"

#include "platform/Charset.h"

#include <unistd.h>

#include <climits>
#include <optional>

namespace {

// The executable's folder; nothing when its name cannot be held in Windows-1251.
std::optional<std::string> executableDir() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0) return "./";
    std::string path(buffer, static_cast<std::size_t>(n));
    return utf8ToCp1251Exact(path.substr(0, path.rfind('/') + 1));
}

std::string& currentDir() {
    static std::string dir = executableDir().value_or("");
    return dir;
}

}  // namespace

const std::string& programDir() { return currentDir(); }

std::string imagesFolder() { return currentDir() + "Images/"; }

bool programDirUsable() { return !currentDir().empty(); }

void setProgramDir(const std::string& dir) {
    currentDir() = dir.empty() || dir.back() == '/' ? dir : dir + "/";
}
