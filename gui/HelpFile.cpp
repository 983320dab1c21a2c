#include "gui/HelpFile.h"

#include "gui/ShellOpen.h"
#include "platform/Charset.h"
#include "platform/Files.h"

#include <gio/gio.h>

namespace {

// Whether the desktop has a default application for files named `fileName` (Windows-1251).
// The type comes from the name alone: a name the MIME database does not know gives an
// uncertain guess, which no application is trusted with.
bool desktopOpens(const std::string& fileName) {
    gboolean uncertain = FALSE;
    gchar* type = g_content_type_guess(cp1251ToUtf8(fileName).c_str(), nullptr, 0, &uncertain);
    GAppInfo* application = uncertain ? nullptr : g_app_info_get_default_for_type(type, FALSE);
    g_free(type);
    if (!application) return false;
    g_object_unref(application);
    return true;
}

}  // namespace

bool openHelpFile(const std::string& programDir, const std::string& name) {
    const std::string compiled = programDir + name + ".chm";
    const std::string html = programDir + "Help/" + name + "/index.html";
    if (desktopOpens(compiled) || !isRegularFile(html)) return shellOpen(compiled);
    return shellOpen(html);
}
