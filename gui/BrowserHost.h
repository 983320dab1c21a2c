#pragma once
// cWEBBrowser: the browser host. It shows the program's pages in a WebKitGTK view and turns
// every navigation that one of them starts into a request: the navigation is stopped, the
// page's input and text-area elements are collected in document order and handed to
// buildRequest, the dispatcher answers with the next page, and that page replaces the one on
// screen. Page scripts reach the program's own operations as window.external.<Name>(text).
//
// Only pages that the host itself wrote (its base address is the program directory) send
// requests and call operations; a page that the address bar opened browses as in any
// browser and finds no operation of the program. The context menu has no reload, stop,
// back, forward, inspect or new-window items, and pages open no new windows.

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Offsets of the page's scroll position, in CSS pixels.
struct sScrollPosition {
    int left = 0;
    int top = 0;
};

class cWEBBrowser {
public:
    // Answers a request text with the page to show (empty: the page on screen stays). It
    // reports its own failures: nothing may be thrown through the toolkit's callbacks.
    using tDispatcher = std::function<std::string(const std::string& request)>;
    // An operation of the page scripts, given its one text argument (Windows-1251).
    using tOperation = std::function<void(const std::string& argument)>;
    using tListener = std::function<void()>;

    // The view, progress bar and address field belong to the window and outlive the host;
    // `openHelp` opens the students' help file. Pages are shown with the program directory
    // `programDir` as their base address.
    cWEBBrowser(WebKitWebView* view, tDispatcher dispatcher, tListener openHelp, GtkWidget* progressBar,
                GtkEntry* addressField, const std::string& programDir);
    ~cWEBBrowser();
    cWEBBrowser(const cWEBBrowser&) = delete;
    cWEBBrowser& operator=(const cWEBBrowser&) = delete;

    // Adds window.external.<name> for the pages written from now on. Names are compared
    // exactly; calling any other name fails in the page script.
    void registerScriptOperation(const std::string& name, tOperation handler);
    // Called after every page is shown, when the page scrolls and before every operation.
    void addScrollListener(tListener listener);
    // The scroll position the page last reported; 0, 0 on a fresh page.
    sScrollPosition scrollPosition() const { return scroll_; }
    // The help file opens once the next page is shown.
    void requestHelp() { helpRequested_ = true; }
    // Called once each page the host wrote is shown and its progress bar placed.
    void setPageShownListener(tListener listener) { pageShown_ = std::move(listener); }

    // Shows `page` (Windows-1251 HTML), cut before its first "</html>"; an empty page
    // changes nothing.
    void showPage(const std::string& page);
    // Goes to `address` (Windows-1251) as a browser does: the address bar's navigation.
    void navigate(const std::string& address);

    // Whether a request is being answered; requests and operations are refused meanwhile.
    bool busy() const { return busy_; }
    // Calls `listener` once no request is being answered: at once when none is, else when
    // the answer's page is shown, or when the answer is back if it leaves the page on screen.
    // A later call before then takes the place of the earlier one.
    void whenAnswered(tListener listener);
    // Whether the page on screen was written by the host.
    bool ownPage() const { return ownPage_; }
    // Whether the page has an element "ProgressImg" for the progress bar to cover.
    bool progressPlaced() const { return progressPlaced_; }

private:
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent, gpointer self);
    static void onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer self);
    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer);
    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer);
    static void onFieldsCollected(GObject* view, GAsyncResult* result, gpointer self);

    // The request of a navigation the page started to `address`.
    void translateUrl(const std::string& address);
    void installScripts();
    // Lays the progress bar over the rectangle of a page's load message ["loaded", left,
    // top, width, height]; a page without "ProgressImg" leaves it unplaced.
    void placeProgress(JSCValue* message);
    void callScrollListeners();
    // Calls the listener of whenAnswered, if any, once.
    void callAnswered();

    struct sOperation {
        std::string name;
        tOperation handler;
    };

    WebKitWebView* view_;
    WebKitUserContentManager* content_;
    tDispatcher dispatcher_;
    tListener openHelp_;
    GtkWidget* progressBar_;
    GtkEntry* addressField_;
    GCancellable* cancellable_;  // cancels the field collection still running when the host goes
    std::string baseAddress_;    // the program directory as a file address: every page's base
    std::vector<sOperation> operations_;
    std::vector<tListener> scrollListeners_;
    tListener pageShown_;
    tListener answered_;  // waits for the request being answered (whenAnswered)
    std::optional<std::string> hostNavigation_;  // the navigation the host started, let through
    bool ownLoadPending_ = false;  // a page of the host is loading
    bool ownPage_ = false;
    bool busy_ = false;
    bool helpRequested_ = false;
    bool progressPlaced_ = false;
    sScrollPosition scroll_;
};
