#pragma once
// The program directory: the folder of the running executable, ending in "/".
// Every data file of the program (templates, skin, lists, settings) is found relative to it.

#include <string>

// Windows-1251 path of the program directory; empty when it is not usable (below).
const std::string& programDir();

// False when the executable lies in a folder whose name Windows-1251 cannot hold: no path of
// the program could then be named byte for byte, so the program and the tools refuse to
// start there.
bool programDirUsable();

// The "Images/" folder of the program directory, where the run's formula and picture images
// are written for the pages to show.
std::string imagesFolder();

// Points the program at another tree (tools and tests that work on a tree of their own).
void setProgramDir(const std::string& dir);
