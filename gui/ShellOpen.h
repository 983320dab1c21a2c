#pragma once
// The desktop's open action for a file, a folder or a web address: xdg-open started with an
// argument vector, never through a shell, so no character of the target is interpreted.

#include <string>

// Starts `xdg-open target` (target in Windows-1251) without waiting for it; false when the
// tool cannot be started or the target starts with "-", which the tool would read as an
// option. What the opened application does afterwards is not reported.
bool shellOpen(const std::string& target);
