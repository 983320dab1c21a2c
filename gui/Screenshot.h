#pragma once
// The image of a shown window as a PNG file: how runs without a screen are looked at.

#include <gtk/gtk.h>

#include <string>

// Writes what `window` shows now to `path` (UTF-8); false when it is not shown or the file
// cannot be written.
bool saveScreenshot(GtkWidget* window, const std::string& path);
