// Which form of a help the window opens: the compiled file where the desktop has an
// application for it, the HTML version where it has none, for the ticket page's help button
// (the students' help) and the page-script operation "ShowHelp" (the authors' help).

#include "gui/GuiRun.h"

#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const char kChmType[] = "application/vnd.ms-htmlhelp";

// Whether the desktop (the run's own XDG folders) has a default application for kChmType.
bool desktopHasChmViewer() {
    GAppInfo* application = g_app_info_get_default_for_type(kChmType, FALSE);
    if (!application) return false;
    g_object_unref(application);
    return true;
}

// A viewer of compiled help files installed on the run's desktop as a user installs one: its
// desktop file and the default in mimeapps.list, both gone again with this object. Each
// change waits until GLib, which watches these folders, has taken it up.
class cChmViewer {
public:
    explicit cChmViewer(cGuiRun& run)
        : run_(run),
          desktopFile_(std::string(std::getenv("XDG_DATA_HOME")) + "/applications/varnix-test-chm-viewer.desktop"),
          defaults_(std::string(std::getenv("XDG_CONFIG_HOME")) + "/mimeapps.list") {
        writeBytes(desktopFile_, std::string("[Desktop Entry]\nType=Application\nName=CHM viewer\nExec=true %f\nMimeType=") +
                                     kChmType + ";\n");
        writeBytes(defaults_, std::string("[Default Applications]\n") + kChmType + "=varnix-test-chm-viewer.desktop\n");
        EXPECT_TRUE(run_.waitUntil(desktopHasChmViewer)) << "GLib did not take up the viewer";
    }
    ~cChmViewer() {
        fs::remove(desktopFile_);
        fs::remove(defaults_);
        EXPECT_TRUE(run_.waitUntil([] { return !desktopHasChmViewer(); })) << "GLib kept the viewer";
    }

private:
    cGuiRun& run_;
    std::string desktopFile_, defaults_;
};

// The program tree of the run gets the built helps, compiled and HTML.
void deliverHelps(const cGuiRun& run) {
    fs::copy(VARNIX_TREE_DIR "Help", run.tree().path("Help"), fs::copy_options::recursive);
    fs::copy_file(VARNIX_TREE_DIR "Varnix.chm", run.tree().path("Varnix.chm"));
    fs::copy_file(VARNIX_TREE_DIR "VarnixHelp.chm", run.tree().path("VarnixHelp.chm"));
}

// Starts the Demo exam for a student of the command line, presses the ticket page's help
// button, then calls "ShowHelp" from the page; what xdg-open was given, in that order.
std::vector<std::string> helpsOpenedFromTheTicketPage(cGuiRun& run) {
    run.start(studentOnTheCommandLine(run.tree().path("Lib/Demo.txt")));
    EXPECT_TRUE(run.act(kPageHelpers + u8"clickButton('Начать тестирование');"));
    EXPECT_TRUE(run.act(kPageHelpers + u8"clickButton('Справка');"));
    EXPECT_PRED2(contains, run.pageText(), u8"Вопрос 1 из");
    run.eval("window.external.ShowHelp('')");
    EXPECT_TRUE(run.waitUntil([&] { return run.opened().size() == 2; }));
    // The help-file record is written from the compiled students' help as before.
    EXPECT_TRUE(fs::is_regular_file(run.tree().path("Help.vxs")));
    EXPECT_TRUE(run.boxes().empty());
    return run.opened();
}

}  // namespace

TEST(HelpTest, WithoutAnApplicationForCompiledHelpTheHelpsOpenAsHtml) {
    cGuiRun run;
    deliverHelps(run);
    ASSERT_FALSE(desktopHasChmViewer()) << "the machine's desktop reaches the test";
    EXPECT_EQ(helpsOpenedFromTheTicketPage(run), (std::vector<std::string>{run.tree().path("Help/Varnix/index.html"),
                                                                            run.tree().path("Help/VarnixHelp/index.html")}));
}

TEST(HelpTest, WithAnApplicationForCompiledHelpTheCompiledHelpsOpen) {
    cGuiRun run;
    deliverHelps(run);
    // The desktop knows a compiled help by its name, as the program asks.
    gboolean uncertain = TRUE;
    gchar* type = g_content_type_guess("Varnix.chm", nullptr, 0, &uncertain);
    EXPECT_STREQ(type, kChmType);
    EXPECT_FALSE(uncertain);
    g_free(type);
    const cChmViewer viewer(run);
    EXPECT_EQ(helpsOpenedFromTheTicketPage(run),
              (std::vector<std::string>{run.tree().path("Varnix.chm"), run.tree().path("VarnixHelp.chm")}));
}
