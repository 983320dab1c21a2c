#pragma once
// cMainWindow: the program's one window. A maximised GTK window with the caption
// "Система тестирования знаний KARVO v2.2.1" that holds the browser view and, hidden, the
// address bar; the progress bar lies over the page element "ProgressImg" while a ticket page
// is built. It runs the exam-run controller: the start-up, every request of the pages (through
// the browser host), the page-script operations, and the close query when the student closes
// the window during a test.
//
// Destruction frees the browser host, then the exam (with the controller).

#include "app/Controller.h"
#include "app/ShellWindow.h"
#include "gui/BrowserHost.h"
#include "gui/GtkDialogs.h"
#include "gui/PageActions.h"
#include "gui/ShellSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class cMainWindow : public cShellWindow {
public:
    // `onEnd` is called once when the program is to end: the window was allowed to close or
    // the result page's quit button was pressed. The window is not destroyed before its
    // destructor runs. `installation` outlives the window.
    cMainWindow(std::function<void()> onEnd, const cInstallation& installation);
    ~cMainWindow() override;
    cMainWindow(const cMainWindow&) = delete;
    cMainWindow& operator=(const cMainWindow&) = delete;

    // The start-up with the program's arguments (Windows-1251, without the program's name):
    // the window is shown with the first page. False when the program ends at once (a box
    // has said why).
    bool Start(const std::vector<std::string>& arguments);

    GtkWindow* window() const { return GTK_WINDOW(window_); }
    WebKitWebView* view() const { return view_; }
    GtkEntry* addressField() const { return GTK_ENTRY(addressField_); }
    GtkWidget* progressBar() const { return progressBar_; }
    cWEBBrowser& host() { return *host_; }
    cController& controller() { return controller_; }

    void showProgress(bool visible) override;
    void reportProgress(std::uint32_t maximum, std::int32_t position) override;
    void fillProgress() override;
    void requestHelp() override;
    void openHelp() override;
    void quit() override;

private:
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
    static void onAddressGo(GtkWidget*, gpointer self);
    // The controller's answer to a request; a failure it leaves to the window is shown in
    // the error box and the page stays.
    std::string dispatch(const std::string& request);
    void end();

    std::function<void()> onEnd_;
    GtkWidget* window_;
    GtkWidget* addressField_ = nullptr;
    GtkWidget* progressBar_ = nullptr;
    WebKitWebView* view_ = nullptr;
    cGtkDialogs dialogs_;
    sShellSettings settings_;
    cPageActions actions_;
    cController controller_;
    std::unique_ptr<cWEBBrowser> host_;
    bool ended_ = false;
    bool closeWaiting_ = false;  // a close request waits for the request being answered
};
