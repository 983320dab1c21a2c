#pragma once
// Conversion between the program's Windows-1251 text and UTF-8, used wherever text
// leaves or enters the program: file-system names, the terminal, dialogs, the browser.

#include <optional>
#include <string>
#include <string_view>

// Bytes 0x98 (unassigned in Windows-1251) come out as U+FFFD.
std::string cp1251ToUtf8(std::string_view text);

// Characters Windows-1251 cannot hold, and malformed UTF-8 sequences, become "?".
std::string utf8ToCp1251(std::string_view text);

// The same for a text that Windows-1251 holds whole; nothing when the text has a character
// it cannot hold or is not valid UTF-8. File names from outside go through this, so that a
// name reaches the file system byte for byte or is refused, and never names another file.
std::optional<std::string> utf8ToCp1251Exact(std::string_view text);

// The UTF-8 file-system name of a Windows-1251 path; nothing when the path holds the byte
// 0x98, which Windows-1251 leaves unassigned and no file name can come from.
std::optional<std::string> fileSystemName(std::string_view path1251);
