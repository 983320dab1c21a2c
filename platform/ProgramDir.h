#pragma once
// The program directory: the folder of the running executable, ending in "/". Every program
// file (templates, skin, lists, settings) is found relative to it.

#include <optional>
#include <string>

// Windows-1251 path of the program directory; nothing when the executable lies in a folder
// whose name Windows-1251 cannot hold: no path of the program could then be named byte for
// byte, so the program and the tools refuse to start there.
std::optional<std::string> executableFolder();
