#include "gui/ShellOpen.h"

#include "platform/Charset.h"

#include <glib.h>

bool shellOpen(const std::string& target) {
    if (target.empty() || target.front() == '-') return false;
    const std::string name = cp1251ToUtf8(target);
    char tool[] = "xdg-open";
    char* argv[] = {tool, const_cast<char*>(name.c_str()), nullptr};
    // Without G_SPAWN_DO_NOT_REAP_CHILD the main loop reaps the child when it ends.
    return g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr);
}
