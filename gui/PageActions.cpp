/*
 * Turns requests from page scripts and the address bar into actions on the desktop. Two free
 * functions decide what a page may reach: libraryFile holds Browse to regular files inside the
 * library, and containingFolder gives OpenFileFolder a folder only when it exists. What passes
 * goes to shellOpen as a Windows-1251 path. addressBarTarget only computes an address and opens
 * nothing.
 */
#include "gui/PageActions.h"

#include "gui/HelpFile.h"
#include "gui/ShellOpen.h"
#include "platform/Charset.h"
#include "platform/FileAddress.h"
#include "platform/Files.h"
#include "results/Mail.h"

#include <filesystem>

std::optional<std::string> libraryFile(const std::string& libraryDir, const std::string& name) {
    if (name.empty() || name.front() == '/') return std::nullopt;
    // Compares whole parts between slashes, so "a/../b" is refused while "a..b" passes.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0) return std::nullopt;
        start = end + 1;
    }
    const std::string path = libraryDir + name;
    const std::optional<std::string> fileName = fileSystemName(path), libraryName = fileSystemName(libraryDir);
    if (!fileName || !libraryName) return std::nullopt;
    // A link inside the library that leads out of it is refused as well.
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(*fileName, error);
    if (error || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    // The final "/" makes the prefix test stop at a folder border: without it a link into a
    // sibling such as "Lib2" would pass as inside "Lib".
    const std::string library = std::filesystem::canonical(*libraryName, error).string() + "/";
    if (error || file.string().compare(0, library.size(), library) != 0) return std::nullopt;
    return path;
}

std::optional<std::string> containingFolder(const std::string& address) {
    const std::optional<std::string> decoded = addressPath(address);
    if (!decoded) return std::nullopt;
    const std::string& path = *decoded;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    // Keeps the slash, so a file directly under the root gives "/" and not an empty path.
    std::string folder = path.substr(0, slash + 1);
    if (!isFolder(folder)) return std::nullopt;
    return folder;
}

void cPageActions::ShowHelp(const std::string&) { openHelpFile(installation_.programDir(), "VarnixHelp"); }

void cPageActions::OpenFileFolder(const std::string& address) {
    if (const std::optional<std::string> folder = containingFolder(address)) shellOpen(*folder);
}

void cPageActions::GenMail(const std::string& address) { ::GenMail(dialogs_, installation_, address); }

void cPageActions::Browse(const std::string& target) {
    if (target.rfind("http:", 0) == 0 || target.rfind("https:", 0) == 0) {
        shellOpen(target);
        return;
    }
    if (const std::optional<std::string> path = libraryFile(installation_.libraryDir(), target)) {
        shellOpen(*path);
        return;
    }
    dialogs_.showMessage("Ошибка", "Файл '" + installation_.libraryDir() + target + "' не найден.", eBoxIcon::Stop);
}

void cPageActions::openHelp() { openHelpFile(installation_.programDir(), "Varnix"); }

std::string cPageActions::addressBarTarget(const std::string& typed) const {
    if (typed.empty()) return "about:blank";
    std::string text = typed;
    if (text.back() == '/') text.pop_back();
    // A setting that is missing is empty and is skipped; otherwise the typed text "/", empty once
    // its slash is cut, would count as the home address.
    for (const std::string* home : {&settings_.homeAddress, &settings_.homeHost, &settings_.homeDomain})
        if (!home->empty() && text == *home) return fileAddress(installation_.programDir() + "www2/index.htm");
    return typed;
}
