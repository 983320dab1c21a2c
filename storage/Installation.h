#pragma once
// cInstallation: where this copy of the program reads its files and where it writes them,
// resolved once at start. Each main makes one and hands it down; tests make one over a tree
// of their own.
//
// The program directory holds the program files (executables, libraries, templates, skin,
// exam lists and samples, the delivered settings "Varnix.ini", helps) and may be read-only:
// a package installs it owned by root. What the program writes goes elsewhere:
// - results: the students' folders of saved protocols, the setting [Paths] Results when
//   given (a relative one inside the program directory), else the program directory's
//   "Rez/" when the user can write it, else "Rez/" in the user's data folder;
// - images: the formula and picture images the pages show, in a folder of this copy alone
//   under the user's runtime folder, made here and removed with the object, so that no
//   other copy or user can touch them;
// - config: the last user ("LastUser.ini") and the help record ("Help.vxs"), in the user's
//   configuration folder;
// - the user's runtime folder (the single-instance lock) and desktop settings store.
// The settings are the delivered file with the site file's keys laid over it key by key,
// except [Crypt]: files are written with the delivered cipher settings, which are read once
// here.

#include "platform/IniFile.h"
#include "platform/UserPlaces.h"
#include "storage/CryptSettings.h"

#include <memory>
#include <string>

class cInstallation {
public:
    // Where a centre sets its site settings.
    static constexpr const char* kSiteSettings = "/etc/varnix/Varnix.ini";

    // The installation of `programDir` (ending in "/") for a user with the places `user`;
    // `siteSettings` names the site file (may be missing, or empty for none). Throws
    // ECryptException naming the delivered file when it is missing or its [Crypt] section
    // is malformed. An image folder that cannot be made leaves imagesDir() empty.
    cInstallation(std::string programDir, sUserPlaces user, const std::string& siteSettings = kSiteSettings);
    // Removes the image folder with the images in it.
    ~cInstallation();
    cInstallation(const cInstallation&) = delete;
    cInstallation& operator=(const cInstallation&) = delete;

    // Folders, each ending in "/".
    const std::string& programDir() const { return programDir_; }
    const std::string& resultsDir() const { return resultsDir_; }
    const std::string& imagesDir() const { return imagesDir_; }
    const std::string& configDir() const { return user_.configFolder; }
    const sUserPlaces& userPlaces() const { return user_; }

    std::string lastUserPath() const { return configDir() + "LastUser.ini"; }
    std::string helpRecordPath() const { return configDir() + "Help.vxs"; }
    std::string libraryDir() const { return programDir_ + "Lib/"; }
    // `path` as a file name: a relative path names a file of the program directory; an
    // absolute or empty one stays as it is.
    std::string programPath(const std::string& path) const {
        return path.empty() || path.front() == '/' ? path : programDir_ + path;
    }

    // A value of the delivered settings with the site's over them; empty when it is not set.
    std::string setting(const std::string& section, const std::string& key) const;
    const sCryptSettings& crypt() const { return crypt_; }

private:
    std::string programDir_;
    sUserPlaces user_;
    cIniFile settings_;
    sCryptSettings crypt_;
    std::string resultsDir_;
    std::string imagesDir_;
};

// The installation of the running executable's folder for the user running the program
// (userPlaces()), with the site settings of kSiteSettings. Null when the folder's name
// cannot be held in Windows-1251 (the program and the tools then refuse to start); throws
// as the constructor does.
std::unique_ptr<cInstallation> userInstallation();

// Why userInstallation() gave nothing, in the users' words.
inline constexpr const char* kUnusableProgramDir =
    "имя папки программы нельзя использовать: в нём есть знаки, которых нет в Windows-1251";
