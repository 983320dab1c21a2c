#pragma once
// Where the program keeps what belongs to the user who runs it rather than to its program
// tree: the folder of the single-instance lock (and of the copy's own image folder), the
// user's configuration folder (the last user, the help record, the settings store of the
// desktop restore) and data folder (saved results when the program tree is read-only). The
// desktop program and the tools take the user's own places; tests give places of their own.

#include <string>

struct sUserPlaces {
    std::string runtimeFolder;  // holds the lock file; empty when the user has none usable
    std::string configFolder;   // ends in "/"; empty when there is none
    std::string dataFolder;     // ends in "/"; empty when there is none; made only when written

    // The settings store file, "Desktop.ini" of the configuration folder; empty when there is
    // no configuration folder.
    std::string settingsStore() const { return configFolder.empty() ? std::string() : configFolder + "Desktop.ini"; }
};

// The places of the user running the program, as Windows-1251 paths:
// - runtimeFolder: $XDG_RUNTIME_DIR when it is an absolute path, else "/tmp/varnix-<uid>",
//   made with access for the user alone. An existing folder of that name that is a link,
//   belongs to someone else or is open to others is not used: another user could then hold
//   or remove the lock;
// - configFolder: "varnix/" under $XDG_CONFIG_HOME when it is absolute, else under
//   $HOME/.config; made when missing;
// - dataFolder: "varnix/" under $XDG_DATA_HOME when it is absolute, else under
//   $HOME/.local/share.
// A place whose name Windows-1251 cannot hold is left empty.
sUserPlaces userPlaces();
