// varnix: the desktop program. It opens the main window on the program's command line and
// runs the GTK main loop until the window closes or the result page's quit button is pressed.
// With VARNIX_SCREENSHOT set, every page shown is also written to that PNG file, so that a
// run on a display without a screen (Xvfb) can be looked at.

#include "errors/AppException.h"
#include "errors/MessageBoxes.h"
#include "gui/GtkDialogs.h"
#include "gui/MainWindow.h"
#include "gui/Screenshot.h"
#include "platform/Charset.h"
#include "storage/Installation.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    // The toolkit takes the whole locale from the environment; numbers stay written and read
    // with a decimal point (a generator plug-in formats with the C library), whatever the
    // desktop's language.
    std::setlocale(LC_NUMERIC, "C");
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(utf8ToCp1251(argv[i]));
    try {
        const std::unique_ptr<cInstallation> installation = userInstallation();
        if (!installation) throw EAppException(kUnusableProgramDir);
        cMainWindow window([] { gtk_main_quit(); }, *installation);
        if (const char* screenshot = std::getenv("VARNIX_SCREENSHOT")) {
            const std::string path = screenshot;
            window.host().setPageShownListener([&window, path] {
                saveScreenshot(window.view(), GTK_WIDGET(window.window()), path, [path](bool saved) {
                    if (saved) std::printf("%s\n", path.c_str());
                    std::fflush(stdout);
                });
            });
        }
        if (!window.Start(arguments)) return 0;
        gtk_main();
    } catch (const EAppException& e) {
        cGtkDialogs dialogs(nullptr);
        showErrorBox(dialogs, e.message());
        return 1;
    } catch (const std::exception& e) {
        cGtkDialogs dialogs(nullptr);
        showErrorBox(dialogs, utf8ToCp1251(e.what()));
        return 1;
    }
    return 0;
}
