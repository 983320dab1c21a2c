#pragma once
// The finishing every normal page goes through before it is shown.

#include "run/RunState.h"

#include <string>

// Fills the skin address ("#BASEPATH#", at most twice; a file address as
// platform/FileAddress.h makes it), the debug, solution and mode fields and the CSS classes
// that show or hide elements by start mode, "#LAUNCHERCLASS#" and "#NOTLAUNCHERCLASS#" among
// them. `hasSolutions` says the exam's source has solutions; "#DEMOMODE#" is true only once
// the exam's parameters have been read (`paramsRead`) and declared the demonstration mode.
std::string finishPage(std::string page, const sRunState& state, bool hasSolutions, bool paramsRead);
