#pragma once
// The settings of the program window, from the section [Shell] of "Varnix.ini" in the
// program directory: the home site, in the three forms the address bar accepts for it.

#include <string>

struct sShellSettings {
    std::string homeAddress;    // with its scheme: "http://www.delko.example"
    std::string homeHost;       // "www.delko.example"
    std::string homeDomain;     // "delko.example"
};

// The settings of the program directory; a missing file or key leaves its value empty.
sShellSettings loadShellSettings();
