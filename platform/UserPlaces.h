#pragma once
// Where the program keeps what belongs to the user who runs it rather than to its program
// tree: the folder of the single-instance lock and the settings store of the desktop
// restore. The desktop program takes the user's own places; tests and tools that must not
// meet a running program give places of their own.

#include <string>

struct sUserPlaces {
    std::string runtimeFolder;  // holds the lock file; empty when the user has none usable
    std::string settingsStore;  // the settings store file; empty when there is no config folder
};

// The places of the user running the program, as Windows-1251 paths:
// - runtimeFolder: $XDG_RUNTIME_DIR when it is an absolute path, else "/tmp/varnix-<uid>",
//   made with access for the user alone. An existing folder of that name that is a link,
//   belongs to someone else or is open to others is not used: another user could then hold
//   or remove the lock;
// - settingsStore: "varnix/Desktop.ini" under $XDG_CONFIG_HOME when it is absolute, else
//   under $HOME/.config; its folder is made when missing.
// A place whose name Windows-1251 cannot hold is left empty.
sUserPlaces userPlaces();
