#pragma once
// The program directory: the folder of the running executable, ending in "/".
// Every data file of the program (templates, skin, lists, settings) is found relative to it.

#include <string>

// Windows-1251 path of the program directory.
const std::string& programDir();

// Points the program at another tree (tools and tests that work on a tree of their own).
void setProgramDir(const std::string& dir);
