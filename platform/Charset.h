#pragma once
// Conversion between the program's Windows-1251 text and UTF-8, used wherever text
// leaves or enters the program: file-system names, the terminal, dialogs, the browser.

#include <string>
#include <string_view>

// Bytes 0x98 (unassigned in Windows-1251) come out as U+FFFD.
std::string cp1251ToUtf8(std::string_view text);

// Characters Windows-1251 cannot hold, and malformed UTF-8 sequences, become "?".
std::string utf8ToCp1251(std::string_view text);
