/*
 * Takes a picture of the window once the page has been painted. saveScreenshot lets a script in
 * the page wait for two animation frames, and the callback then runs writeWindow and hands its
 * result to `done`. The request travels through the asynchronous call as a heap-allocated
 * sPending.
 */
#include "gui/Screenshot.h"

#include <memory>

namespace {

bool writeWindow(GtkWidget* window, const std::string& path) {
    // There is no GDK window before the widget is realized, and an unmapped one has no pixels to
    // read.
    GdkWindow* surface = gtk_widget_get_window(window);
    if (!surface || !gtk_widget_get_mapped(window)) return false;
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    // Everything drawn so far reaches the X server before its pixels are read.
    gdk_display_sync(gtk_widget_get_display(window));
    GdkPixbuf* image = gdk_pixbuf_get_from_window(surface, 0, 0, gdk_window_get_width(surface), gdk_window_get_height(surface));
    if (!image) return false;
    const bool saved = gdk_pixbuf_save(image, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(image);
    return saved;
}

struct sPending {
    GtkWidget* window;
    std::string path;
    std::function<void(bool)> done;
};

}  // namespace

void saveScreenshot(WebKitWebView* view, GtkWidget* window, const std::string& path, std::function<void(bool)> done) {
    auto* pending = new sPending{window, path, std::move(done)};
    webkit_web_view_call_async_javascript_function(
        view, "return new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));", -1, nullptr, nullptr,
        nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            // Takes back the ownership given up at the call, so the request is freed after `done`
            // returns.
            std::unique_ptr<sPending> owned(static_cast<sPending*>(data));
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
            if (value) g_object_unref(value);
            owned->done(writeWindow(owned->window, owned->path));
        },
        pending);
}
