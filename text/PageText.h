#pragma once
// Filling page templates: fields are upper-case names between two "#" characters, matched
// as exact byte strings.

#include <string>

// Replaces the first occurrence of `field` in `page` by `value`; returns whether it occurred.
bool ReplaceField(std::string& page, const std::string& field, const std::string& value);
