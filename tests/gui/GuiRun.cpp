#include "gui/GuiRun.h"

#include "gui/Screenshot.h"
#include "platform/Charset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include <stdlib.h>

namespace fs = std::filesystem;

namespace {

// A stand-in for a desktop tool that writes its arguments, one start per line, to a log.
void writeRecordingTool(const std::string& bin, const std::string& tool, const std::string& log) {
    const std::string path = bin + tool;
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << log << "'\n";
    fs::permissions(path, fs::perms::owner_all);
}

// The desktop's folders for the process (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_DATA_DIRS,
// XDG_CONFIG_DIRS), the tests' own: no application, default or setting of the machine decides
// what the program opens. The system data folders keep, as links, what the toolkit reads
// there (the MIME database, icons, themes, settings schemas), not its applications. GLib
// reads these variables once, so they are set before the toolkit starts and hold for every
// test of the process; the folders go when it ends.
class cDesktopFolders {
public:
    cDesktopFolders() {
        std::string pattern = (fs::temp_directory_path() / "varnix-desktop-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        root_ = pattern + "/";
        fs::create_directories(root_ + "data/applications");
        fs::create_directories(root_ + "config");
        fs::create_directories(root_ + "system-config");
        fs::create_directories(root_ + "system-data");
        for (const char* shared : {"mime", "icons", "themes", "glib-2.0"})
            if (fs::exists(fs::path("/usr/share") / shared))
                fs::create_directory_symlink(fs::path("/usr/share") / shared, root_ + "system-data/" + shared);
        setenv("XDG_DATA_HOME", (root_ + "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ + "config").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root_ + "system-data").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root_ + "system-config").c_str(), 1);
    }
    ~cDesktopFolders() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

private:
    std::string root_;
};

void initialiseToolkit() {
    static bool initialised = false;
    if (initialised) return;
    static const cDesktopFolders desktopFolders;
    // The window is read back from the X server for screenshots, which needs WebKit to draw
    // into it rather than into its own GL surface.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    // No accessibility bus on the test display: its bridge would only wait for one.
    setenv("NO_AT_BRIDGE", "1", 1);
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display: the GUI tests run under Xvfb";
    initialised = true;
}

}  // namespace

cGuiRun::cGuiRun(const std::string& folderName)
    : tree_(folderName), previousPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    initialiseToolkit();
    fs::copy(VARNIX_TREE_DIR "HtmlTemplates/Skins", tree_.path("HtmlTemplates/Skins"), fs::copy_options::recursive);
    fs::copy(VARNIX_TREE_DIR "Lib", tree_.path("Lib"), fs::copy_options::recursive);
    fs::create_directories(tree_.path("Rez"));
    fs::copy_file(VARNIX_TREE_DIR "varnix.svg", tree_.path("varnix.svg"));
    const std::string bin = tree_.path("bin/");
    fs::create_directories(bin);
    writeRecordingTool(bin, "xdg-open", tree_.path("xdg-open.log"));
    writeRecordingTool(bin, "xdg-email", tree_.path("xdg-email.log"));
    setenv("PATH", (bin + ":" + previousPath_).c_str(), 1);
    window_ = std::make_unique<cMainWindow>([this] { ended_ = true; }, tree_.installation());
    window_->host().setPageShownListener([this] { ++pages_; });
    boxWatch_ = g_timeout_add(20, answerBoxes, this);
}

cGuiRun::~cGuiRun() {
    g_source_remove(boxWatch_);
    window_.reset();
    // Lets the view finish going before the next test makes its own.
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    setenv("PATH", previousPath_.c_str(), 1);
}

void cGuiRun::start(const std::vector<std::string>& arguments) {
    std::vector<std::string> text;
    for (const std::string& argument : arguments) text.push_back(utf8ToCp1251(argument));
    ASSERT_TRUE(window_->Start(text));
    ASSERT_TRUE(waitUntil([this] { return pages_ > 0; })) << "the first page was not shown";
}

bool cGuiRun::waitUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Wakes the loop now and then, so the deadline is seen even when nothing happens.
    const guint tick = g_timeout_add(50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    bool held = done();
    while (!held && std::chrono::steady_clock::now() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
        held = done();
    }
    g_source_remove(tick);
    return held;
}

bool cGuiRun::act(const std::string& script) {
    const int before = pages_;
    eval(script);
    return waitUntil([&] { return pages_ > before; });
}

std::string cGuiRun::eval(const std::string& script, cMainWindow* other) {
    struct sResult {
        bool done = false;
        std::string text;
    } result;
    webkit_web_view_evaluate_javascript(
        (other ? other : window_.get())->view(), script.c_str(), -1, nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* async, gpointer data) {
            auto* out = static_cast<sResult*>(data);
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), async, &error);
            if (error) {
                out->text = std::string("error: ") + error->message;
                g_error_free(error);
            } else {
                char* text = jsc_value_to_string(value);
                out->text = text ? text : "";
                g_free(text);
                g_object_unref(value);
            }
            out->done = true;
        },
        &result);
    // The script may open a box whose nested loop runs until the box is answered.
    EXPECT_TRUE(waitUntil([&] { return result.done; })) << "the page script did not finish: " << script;
    return result.text;
}

void cGuiRun::close() {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(window_->window()))));
    gtk_main_do_event(event);
    gdk_event_free(event);
}

gboolean cGuiRun::answerBoxes(gpointer self) {
    auto* run = static_cast<cGuiRun*>(self);
    GList* windows = gtk_window_list_toplevels();
    for (GList* node = windows; node; node = node->next) {
        if (!GTK_IS_MESSAGE_DIALOG(node->data) || !gtk_widget_get_visible(GTK_WIDGET(node->data))) continue;
        GtkWidget* dialog = GTK_WIDGET(node->data);
        gchar* text = nullptr;
        GtkMessageType type = GTK_MESSAGE_OTHER;
        g_object_get(dialog, "text", &text, "message-type", &type, nullptr);
        const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
        const auto label = [dialog](GtkResponseType response) {
            GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
            const char* text = button ? gtk_button_get_label(GTK_BUTTON(button)) : nullptr;
            return std::string(text ? text : "");
        };
        run->boxes_.push_back({title ? title : "", text ? text : "", type, label(GTK_RESPONSE_YES), label(GTK_RESPONSE_NO)});
        g_free(text);
        GtkResponseType response = GTK_RESPONSE_OK;
        if (!run->responses_.empty()) {
            response = run->responses_.front();
            run->responses_.pop_front();
        } else {
            ADD_FAILURE() << "an unexpected box: " << run->boxes_.back().text;
            response = type == GTK_MESSAGE_QUESTION ? GTK_RESPONSE_NO : GTK_RESPONSE_OK;
        }
        gtk_dialog_response(GTK_DIALOG(dialog), response);
        break;
    }
    g_list_free(windows);
    return G_SOURCE_CONTINUE;
}

std::vector<std::string> cGuiRun::opened(const std::string& tool) {
    std::vector<std::string> lines;
    std::ifstream in(tree_.path(tool + ".log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void cGuiRun::screenshot(const std::string& name, cMainWindow* other) {
    const char* folder = std::getenv("VARNIX_SCREENSHOT_DIR");
    const std::string dir = folder && *folder ? std::string(folder) + "/" : VARNIX_SCREENSHOT_DIR;
    fs::create_directories(dir);
    const std::string path = dir + name + ".png";
    cMainWindow& window = other ? *other : *window_;
    std::optional<bool> saved;
    saveScreenshot(window.view(), GTK_WIDGET(window.window()), path, [&](bool written) { saved = written; });
    ASSERT_TRUE(waitUntil([&] { return saved.has_value(); }));
    EXPECT_TRUE(*saved) << path;
}
