/*
 * Cuts the link target of /proc/self/exe after its last slash: /opt/app/run gives /opt/app/; a
 * failed read gives ./ instead.
 */
#include "platform/ProgramDir.h"

#include "platform/Charset.h"

#include <unistd.h>

#include <climits>

std::optional<std::string> executableFolder() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0) return "./";
    std::string path(buffer, static_cast<std::size_t>(n));
    return utf8ToCp1251Exact(path.substr(0, path.rfind('/') + 1));
}
