#pragma once
// The settings of the program window, from the section [Shell] of the installation's
// settings: the home site, in the three forms the address bar accepts for it.

#include "storage/Installation.h"

#include <string>

struct sShellSettings {
    std::string homeAddress;    // with its scheme: "http://www.delko.example"
    std::string homeHost;       // "www.delko.example"
    std::string homeDomain;     // "delko.example"
};

// The installation's settings; a missing key leaves its value empty.
sShellSettings loadShellSettings(const cInstallation& installation);
