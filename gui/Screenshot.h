#pragma once
// The image of the shown window as a PNG file: how runs without a screen are looked at.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

// Once `view` has laid out and painted its page (two animation frames), writes what `window`
// shows to `path` (UTF-8) and calls `done` with whether the file was written. `view` and
// `window` must stay until `done` runs.
void saveScreenshot(WebKitWebView* view, GtkWidget* window, const std::string& path, std::function<void(bool)> done);
