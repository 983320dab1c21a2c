/*
 * Settles the folders and settings once, in the constructor, for the getters to hand out. The
 * delivered settings come first and the cipher settings are taken from them; then the site file is
 * laid over, and only after that is the results folder chosen, so a site value for it counts.
 */
#include "storage/Installation.h"

#include "errors/Messages.h"
#include "platform/Files.h"
#include "platform/ProgramDir.h"

namespace {

// The delivered settings; a missing file is the settings' fault.
cIniFile deliveredSettings(const std::string& path) {
    std::optional<cIniFile> ini = cIniFile::load(path);
    if (!ini) Raise(eMessage::SettingsFault, {path});
    return std::move(*ini);
}

// An empty path stays empty, since adding the slash would turn it into the root folder.
std::string asFolder(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

// The initializers run in the order the members are declared: settings_ needs programDir_, and
// crypt_ needs settings_ before the overlay.
cInstallation::cInstallation(std::string programDir, sUserPlaces user, const std::string& siteSettings)
    : programDir_(asFolder(std::move(programDir))),
      user_(std::move(user)),
      settings_(deliveredSettings(programDir_ + "Varnix.ini")),
      crypt_(cryptSettingsFrom(settings_, programDir_ + "Varnix.ini")) {
    if (!siteSettings.empty())
        if (const std::optional<cIniFile> site = cIniFile::load(siteSettings)) settings_.overlay(*site, "Crypt");

    const std::string results = setting("Paths", "Results");
    const std::string ownResults = programDir_ + "Rez";
    // An existing "Rez" must itself be writable; the right to write in the program directory
    // counts only while there is none.
    if (!results.empty())
        resultsDir_ = asFolder(results.front() == '/' ? results : programDir_ + results);
    else if (pathExists(ownResults) ? canWriteFolder(ownResults) : canWriteFolder(programDir_))
        resultsDir_ = ownResults + "/";
    else
        resultsDir_ = user_.dataFolder.empty() ? std::string() : user_.dataFolder + "Rez/";

    // Made last, because the destructor does not run when a constructor throws: a failure after
    // this step would leave the folder behind.
    imagesDir_ = makePrivateFolder(user_.runtimeFolder, "varnix-images-");
}

cInstallation::~cInstallation() { removeFolder(imagesDir_); }

std::string cInstallation::setting(const std::string& section, const std::string& key) const {
    return settings_.value(section, key).value_or("");
}

std::unique_ptr<cInstallation> userInstallation() {
    const std::optional<std::string> folder = executableFolder();
    if (!folder) return nullptr;
    return std::make_unique<cInstallation>(*folder, userPlaces());
}
