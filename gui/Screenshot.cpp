#include "gui/Screenshot.h"

bool saveScreenshot(GtkWidget* window, const std::string& path) {
    GdkWindow* surface = gtk_widget_get_window(window);
    if (!surface || !gtk_widget_get_mapped(window)) return false;
    // Everything drawn so far reaches the X server before its pixels are read.
    gdk_display_sync(gtk_widget_get_display(window));
    GdkPixbuf* image = gdk_pixbuf_get_from_window(surface, 0, 0, gdk_window_get_width(surface), gdk_window_get_height(surface));
    if (!image) return false;
    const bool saved = gdk_pixbuf_save(image, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(image);
    return saved;
}
