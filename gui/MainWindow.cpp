/*
 * Builds the main window and ties the browser host to the controller: a request from the host goes
 * through dispatch to the controller, and the page it returns goes back to the host for display.
 * The controller gets this window as well and reports progress, help requests and the end of the
 * run through it while a request is still being answered. Closing the window and quit() both lead
 * to end(), which calls onEnd_ once.
 */
#include "gui/MainWindow.h"

#include "errors/AppException.h"
#include "errors/MessageBoxes.h"
#include "platform/Charset.h"

namespace {

// The window's size where it cannot be maximised (a display without a window manager): the
// work area of the screen, or 1024 x 768 when the display names no monitor.
GdkRectangle defaultArea() {
    GdkRectangle area{0, 0, 1024, 768};
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    // A display may have monitors without naming a primary one; the first then serves. With no
    // monitor at all, area keeps its initial values.
    if (!monitor && display) monitor = gdk_display_get_monitor(display, 0);
    if (monitor) gdk_monitor_get_workarea(monitor, &area);
    return area;
}

}  // namespace

// The dialogs need the window, and the actions and the controller need the dialogs. Members are
// initialised in the order of their declaration, so that order must respect these dependencies.
cMainWindow::cMainWindow(std::function<void()> onEnd, const cInstallation& installation)
    : onEnd_(std::move(onEnd)),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      dialogs_(GTK_WINDOW(window_)),
      settings_(loadShellSettings(installation)),
      actions_(dialogs_, settings_, installation),
      controller_(dialogs_, *this, installation) {
    gtk_window_set_title(GTK_WINDOW(window_), cp1251ToUtf8(kProgramTitle).c_str());
    gtk_window_set_icon_from_file(GTK_WINDOW(window_), fileSystemName(installation.programDir() + "varnix.svg").value_or("").c_str(), nullptr);
    const GdkRectangle area = defaultArea();
    gtk_window_set_default_size(GTK_WINDOW(window_), area.width, area.height);
    gtk_window_maximize(GTK_WINDOW(window_));
    g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this);

    // The address bar: the field and its button; hidden, like the whole tool bar.
    GtkWidget* toolBar = gtk_toolbar_new();
    GtkToolItem* fieldItem = gtk_tool_item_new();
    addressField_ = gtk_entry_new();
    gtk_container_add(GTK_CONTAINER(fieldItem), addressField_);
    gtk_tool_item_set_expand(fieldItem, TRUE);
    gtk_toolbar_insert(GTK_TOOLBAR(toolBar), fieldItem, -1);
    gtk_toolbar_insert(GTK_TOOLBAR(toolBar), gtk_separator_tool_item_new(), -1);
    GtkToolItem* go = gtk_tool_button_new(nullptr, nullptr);
    gtk_tool_button_set_icon_name(GTK_TOOL_BUTTON(go), "go-jump");
    gtk_widget_set_tooltip_text(GTK_WIDGET(go), cp1251ToUtf8("Перейти по введенному адресу").c_str());
    gtk_toolbar_insert(GTK_TOOLBAR(toolBar), go, -1);
    gtk_toolbar_insert(GTK_TOOLBAR(toolBar), gtk_separator_tool_item_new(), -1);
    g_signal_connect(addressField_, "activate", G_CALLBACK(onAddressGo), this);
    g_signal_connect(go, "clicked", G_CALLBACK(onAddressGo), this);
    gtk_widget_set_no_show_all(toolBar, TRUE);

    // The view fills the window; the progress bar lies over it where the page says.
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    progressBar_ = gtk_progress_bar_new();
    // Start alignment keeps the overlay from stretching the bar, so the margins and the size that
    // the host sets from the page's rectangle decide where it lies.
    gtk_widget_set_halign(progressBar_, GTK_ALIGN_START);
    gtk_widget_set_valign(progressBar_, GTK_ALIGN_START);
    // Keeps gtk_widget_show_all in Start from showing the bar before a page has a place for it.
    gtk_widget_set_no_show_all(progressBar_, TRUE);
    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view_));
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), progressBar_);
    gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay), progressBar_, TRUE);

    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(column), toolBar, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), overlay, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window_), column);

    // Created after the view, the bar and the address field, whose pointers it keeps. The
    // operations are registered before Start shows the first page, so that page already finds
    // them.
    host_ = std::make_unique<cWEBBrowser>(
        view_, [this](const std::string& request) { return dispatch(request); }, [this] { openHelp(); },
        progressBar_, GTK_ENTRY(addressField_), installation.programDir());
    host_->registerScriptOperation("ShowHelp", [this](const std::string& a) { actions_.ShowHelp(a); });
    host_->registerScriptOperation("OpenFileFolder", [this](const std::string& a) { actions_.OpenFileFolder(a); });
    host_->registerScriptOperation("GenMail", [this](const std::string& a) { actions_.GenMail(a); });
    host_->registerScriptOperation("Browse", [this](const std::string& a) { actions_.Browse(a); });
}

cMainWindow::~cMainWindow() {
    // The host goes first: its destructor still disconnects from the view, which is destroyed with
    // the window.
    host_.reset();
    gtk_widget_destroy(window_);
}

bool cMainWindow::Start(const std::vector<std::string>& arguments) {
    const std::optional<std::string> first = controller_.Start(arguments);
    // Without a first page the window is never shown, and the caller learns of it by false.
    if (!first) return false;
    gtk_widget_show_all(window_);
    host_->showPage(*first);
    const std::string prompt = "Введите электронный адрес сайта DELKO (" + settings_.homeAddress + ")";
    gtk_entry_set_text(GTK_ENTRY(addressField_), cp1251ToUtf8(prompt).c_str());
    return true;
}

std::string cMainWindow::dispatch(const std::string& request) {
    std::string page;
    try {
        page = controller_.dispatchRequest(request);
    } catch (const EAppException& e) {
        // The exception ends here, as dispatch is called from a toolkit callback. The page stays
        // empty, so the host leaves the present one on screen after the error box.
        showErrorBox(dialogs_, e.message());
    }
    // The controller may have ended the run while it answered; its page is then no longer shown.
    if (ended_) return {};
    return page;
}

gboolean cMainWindow::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
    auto* window = static_cast<cMainWindow*>(self);
    // While a request is answered the run is between two pages: the close is answered once
    // the next page is shown. Requests to close until it is answered are that same one.
    if (!window->closeWaiting_) {
        // Set before whenAnswered, which may call the listener at once, and cleared only after
        // CloseQuery has returned, so a further close event in between asks no second time.
        window->closeWaiting_ = true;
        window->host_->whenAnswered([window] {
            if (!window->ended_ && window->controller_.CloseQuery()) window->end();
            window->closeWaiting_ = false;
        });
    }
    return TRUE;  // the window itself goes with this object
}

void cMainWindow::onAddressGo(GtkWidget*, gpointer self) {
    auto* window = static_cast<cMainWindow*>(self);
    const std::string typed = utf8ToCp1251(gtk_entry_get_text(GTK_ENTRY(window->addressField_)));
    window->host_->navigate(window->actions_.addressBarTarget(typed));
}

// Hiding works on any page; showing needs a page that has given the bar its place.
void cMainWindow::showProgress(bool visible) { gtk_widget_set_visible(progressBar_, visible && host_->progressPlaced()); }

void cMainWindow::reportProgress(std::uint32_t maximum, std::int32_t position) {
    if (!host_->progressPlaced()) return;
    gtk_widget_show(progressBar_);
    // Position 3 of a maximum of 12 gives 0.25; a maximum of 0 gives 0.0 and avoids the division.
    // The cast makes the division a floating-point one.
    const double fraction = maximum == 0 ? 0.0 : static_cast<double>(position) / maximum;
    if (gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(progressBar_)) != fraction)
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(progressBar_), fraction);
    // The page is built on this thread: let the bar repaint. Requests arriving meanwhile are
    // refused by the host, which is busy.
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void cMainWindow::fillProgress() { gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(progressBar_), 1.0); }

void cMainWindow::requestHelp() { host_->requestHelp(); }

void cMainWindow::openHelp() { actions_.openHelp(); }

void cMainWindow::quit() { end(); }

void cMainWindow::end() {
    if (ended_) return;
    // Set before the callback, so a call of end() from within it returns at once and onEnd_ is not
    // run twice.
    ended_ = true;
    onEnd_();
}
