#pragma once
// Local file addresses ("file://" URIs) of the program's paths, as pages and the browser use
// them. The address carries the path's UTF-8 bytes percent-encoded (RFC 3986), so that a
// folder whose name holds "#", "%", a quote, a blank or Cyrillic letters still names that
// folder: a raw "#" would start a fragment and a raw "%" an escape.

#include <optional>
#include <string>

// "file://" + the UTF-8 form of the Windows-1251 absolute path `path`, every byte but the
// unreserved characters (letters, digits, "-", ".", "_", "~") and "/" written as "%XX" with
// upper-case digits. The address is ASCII: it goes into a Windows-1251 page as it is.
std::string fileAddress(const std::string& path);

// The Windows-1251 path of a local file address (Windows-1251 text, as pages hand it over):
// "file://" removed and every "%XX" decoded as a UTF-8 byte; characters written as they are
// stay. Nothing when the text does not start with "file://", an escape is malformed or the
// decoded path is not UTF-8 that Windows-1251 holds whole.
std::optional<std::string> addressPath(const std::string& address);
