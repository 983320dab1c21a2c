#pragma once
// The two one-byte encodings that text reaches the device context in: Windows-1251 for
// ordinary faces, and the Adobe Symbol encoding for the "Symbol" face, whose codes stand for
// Greek letters and mathematical signs.

#include <string>
#include <string_view>

// The Unicode character of a Windows-1251 byte; U+FFFD for the one unassigned byte (0x98).
char32_t unicodeOfCp1251(unsigned char byte);

// The Unicode character the Symbol font shows for a code; U+FFFD for unassigned codes.
char32_t unicodeOfSymbolCode(unsigned char code);

// Appends `c` to `out` in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// `text` converted byte by byte with `unicodeOf` into UTF-8.
std::string utf8Of(std::string_view text, char32_t (*unicodeOf)(unsigned char));
