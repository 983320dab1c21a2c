#pragma once
// Filling page templates: fields are upper-case names between two "#" characters, matched
// as exact byte strings.

#include <string>

// Replaces the first occurrence of `field` in `page` by `value`; returns whether it occurred.
bool ReplaceField(std::string& page, const std::string& field, const std::string& value);

// Replaces the text from the first `startMark` through the first `endMark` at or after it
// by `value`. Changes nothing and returns false when either mark is missing or the end mark
// is found at position 0.
bool ReplaceRange(std::string& page, const std::string& startMark, const std::string& endMark,
                  const std::string& value);

// Typed or exam text put into a page: "#" "'" "<" ">" escaped (so no field name can form),
// then the "~amp;" of a request back to "&".
std::string toPageText(const std::string& text);

// Typed or exam text put into a string literal ('...' or "...") of a page's <script>
// element, which reads no HTML escapes: the script sees the text as it was typed. Backslash,
// both quotes, CR and LF are escaped for the literal; every "<" is written "\x3C", so that no
// "</script>" or "<!--" in the text ends or changes the script element; "#" is written
// "\x23", so that no field name can form; the "~amp;" of a request becomes "&".
std::string toScriptText(const std::string& text);

// A typed answer read from a request, with the escapes of `toPageText` undone.
std::string fromPageText(const std::string& text);
