/*
 * Drives one web view in a loop of request and answer: showPage loads a page, onDecidePolicy stops
 * the navigation it starts, translateUrl asks the page for its fields, and onFieldsCollected
 * passes the request to the dispatcher and shows the answer. Callbacks on the main loop join these
 * steps, so their state lives in members. hostNavigation_ and ownLoadPending_ mark a load the host
 * began, ownPage_ is settled when a load commits, and busy_ lasts from the stopped navigation
 * until the dispatcher returns.
 */
#include "gui/BrowserHost.h"

#include "app/Request.h"
#include "platform/Charset.h"
#include "platform/FileAddress.h"

namespace {

// The isolated script world of the host's own scripts: the page's scripts cannot replace
// what they call there.
const char* const kHostWorld = "varnix-host";

// The page's named input and text-area elements in document order: [type, name, value,
// checked]. An element without a name (a plain button) carries no field: as "=value" it
// would stand before the fields the dispatcher reads and make the request unreadable.
const char* const kCollectFields =
    "Array.prototype.map.call(document.querySelectorAll('input[name]:not([name=\"\"]), textarea[name]:not([name=\"\"])'),"
    "  function (e) {"
    "  return [e.tagName == 'TEXTAREA' ? 'textarea' : String(e.type).toLowerCase(), e.name, e.value, e.checked === true];"
    "})";

// The absolute rectangle of "ProgressImg" from the offsets along its offset parents:
// [left, top, width, height], each -1 when there is no such element.
const char* const kProgressGeometry =
    "(function () {"
    "  var e = document.getElementById('ProgressImg');"
    "  if (!e) return [-1, -1, -1, -1];"
    "  var left = 0, top = 0;"
    "  for (var p = e; p; p = p.offsetParent) { left += p.offsetLeft; top += p.offsetTop; }"
    "  return [left, top, e.offsetWidth, e.offsetHeight];"
    "})()";

// A JavaScript string literal of UTF-8 text that holds only letters (operation names).
std::string quoted(const std::string& name) { return "'" + name + "'"; }

// Element `index` of a script's array result, as text.
std::string elementText(JSCValue* array, unsigned index) {
    // The element carries a reference of its own and the text is an allocated copy, so both are
    // released once the std::string holds the characters. A null text becomes empty, since
    // std::string cannot be built from null.
    JSCValue* element = jsc_value_object_get_property_at_index(array, index);
    char* text = jsc_value_to_string(element);
    std::string result = text ? text : "";
    g_free(text);
    g_object_unref(element);
    return result;
}

// Converts by JavaScript's rules, so the offsets of a scroll message, which are sent as text, work
// too: "120" gives 120.
int elementInt(JSCValue* array, unsigned index) {
    JSCValue* element = jsc_value_object_get_property_at_index(array, index);
    const int result = jsc_value_to_int32(element);
    g_object_unref(element);
    return result;
}

unsigned arrayLength(JSCValue* array) {
    if (!jsc_value_is_array(array)) return 0;
    JSCValue* length = jsc_value_object_get_property(array, "length");
    const int result = jsc_value_to_int32(length);
    g_object_unref(length);
    return result > 0 ? static_cast<unsigned>(result) : 0;
}

// The result of a finished script; null when it failed or was cancelled.
JSCValue* scriptResult(GObject* view, GAsyncResult* result) {
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (error) g_error_free(error);
    return value;
}

}  // namespace

cWEBBrowser::cWEBBrowser(WebKitWebView* view, tDispatcher dispatcher, tListener openHelp, GtkWidget* progressBar,
                         GtkEntry* addressField, const std::string& programDir)
    : view_(view),
      content_(webkit_web_view_get_user_content_manager(view)),
      dispatcher_(std::move(dispatcher)),
      openHelp_(std::move(openHelp)),
      progressBar_(progressBar),
      addressField_(addressField),
      cancellable_(g_cancellable_new()),
      baseAddress_(fileAddress(programDir)) {
    // A redrawn formula keeps its file name: pages must load their images afresh.
    webkit_web_context_set_cache_model(webkit_web_view_get_context(view_), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    // The signal detail, the registered handler name and the script's messageHandlers.varnix must
    // stay the same word. Connecting before registering leaves no moment in which a message could
    // arrive with no callback attached.
    g_signal_connect(content_, "script-message-received::varnix", G_CALLBACK(onScriptMessage), this);
    webkit_user_content_manager_register_script_message_handler(content_, "varnix");
    g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(view_, "context-menu", G_CALLBACK(onContextMenu), this);
    g_signal_connect(view_, "create", G_CALLBACK(onCreate), this);
    installScripts();
}

cWEBBrowser::~cWEBBrowser() {
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    // The view and its content manager outlive the host, so the callbacks that hold `this` must be
    // taken off them; a later signal would run on a destroyed object.
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(content_, this);
    webkit_user_content_manager_unregister_script_message_handler(content_, "varnix");
    webkit_user_content_manager_remove_all_scripts(content_);
}

// The names are written into the script's text, so each registration replaces the whole script. A
// second handler under a name already present is not reached, because onScriptMessage stops at the
// first match.
void cWEBBrowser::registerScriptOperation(const std::string& name, tOperation handler) {
    operations_.push_back({name, std::move(handler)});
    installScripts();
}

void cWEBBrowser::addScrollListener(tListener listener) { scrollListeners_.push_back(std::move(listener)); }

// window.external: an object without a prototype whose only methods are the registered
// operations, each posting [name, text] to the host; scrolling posts the offsets, and the
// load event the rectangle of "ProgressImg". That message comes before the view reports the
// load finished, so the page is shown without a further round trip to the web process.
void cWEBBrowser::installScripts() {
    std::string names;
    for (const sOperation& operation : operations_) names += (names.empty() ? "" : ", ") + quoted(operation.name);
    // Each message is an array that starts with its kind; calls and scrolls have three elements,
    // the load message five, and onScriptMessage relies on these lengths. A missing argument is
    // sent as empty text, which keeps the length at three.
    const std::string script =
        "(function () {"
        "  var channel = window.webkit.messageHandlers.varnix;"
        "  var external = Object.create(null);"
        "  [" + names + "].forEach(function (name) {"
        "    external[name] = function (argument) {"
        "      channel.postMessage(['call', name, argument === undefined ? '' : String(argument)]);"
        "    };"
        "  });"
        "  Object.defineProperty(window, 'external', {value: Object.freeze(external)});"
        "  window.addEventListener('scroll', function () {"
        "    channel.postMessage(['scroll', String(Math.round(window.scrollX)), String(Math.round(window.scrollY))]);"
        "  });"
        "  window.addEventListener('load', function () {"
        "    channel.postMessage(['loaded'].concat(" + std::string(kProgressGeometry) + "));"
        "  });"
        "})();";
    webkit_user_content_manager_remove_all_scripts(content_);
    // Injection at document start puts window.external in place before the page's own scripts run,
    // in the top frame only. The two null lists apply the script to all addresses; onScriptMessage
    // decides whose messages count.
    WebKitUserScript* user = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, user);
    webkit_user_script_unref(user);
}

void cWEBBrowser::showPage(const std::string& page) {
    if (page.empty()) return;
    // The search is case-sensitive and runs before the conversion. With the end tag at offset 500
    // the first 500 bytes are loaded; without it the whole page is. The HTML parser closes an
    // element left open.
    const std::size_t end = page.find("</html>");
    const std::string text = cp1251ToUtf8(end == std::string::npos ? page : page.substr(0, end));
    // Both marks are set before the load starts, because callbacks read them: the first lets the
    // navigation through onDecidePolicy, the second lets onLoadChanged recognise the page as the
    // host's own.
    hostNavigation_ = baseAddress_;
    ownLoadPending_ = true;
    webkit_web_view_load_html(view_, text.c_str(), baseAddress_.c_str());
}

void cWEBBrowser::navigate(const std::string& address) {
    const std::string uri = cp1251ToUtf8(address);
    hostNavigation_ = uri;
    ownLoadPending_ = false;
    webkit_web_view_load_uri(view_, uri.c_str());
}

gboolean cWEBBrowser::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     gpointer self) {
    auto* host = static_cast<cWEBBrowser*>(self);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const std::string address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // The pass is good for one navigation with exactly this address and is used up here, so a link
    // of the page to the same address becomes a request later.
    if (host->hostNavigation_ && *host->hostNavigation_ == address) {
        host->hostNavigation_.reset();
        return FALSE;
    }
    if (!host->ownPage_) return FALSE;  // a page from elsewhere browses on
    webkit_policy_decision_ignore(decision);
    host->translateUrl(address);
    return TRUE;
}

void cWEBBrowser::translateUrl(const std::string& address) {
    if (busy_) return;  // the page sent twice before its answer came: the first one counts
    gtk_entry_set_text(addressField_, address.c_str());
    // Set before the script starts, because its result arrives in a later turn of the main loop.
    // Until then further navigations of the page are stopped without a request. The address itself
    // goes only to the address field; the request is built from the fields.
    busy_ = true;
    webkit_web_view_evaluate_javascript(view_, kCollectFields, -1, kHostWorld, nullptr, cancellable_, onFieldsCollected,
                                        this);
}

void cWEBBrowser::onFieldsCollected(GObject* view, GAsyncResult* result, gpointer self) {
    JSCValue* fields = scriptResult(view, result);
    if (!fields && g_cancellable_is_cancelled(static_cast<cWEBBrowser*>(self)->cancellable_)) return;
    auto* host = static_cast<cWEBBrowser*>(self);
    std::vector<sPageInput> inputs;
    // A script that failed without being cancelled leaves the list empty; the dispatcher is still
    // asked and busy_ still cleared, so the page does not stay blocked.
    if (fields) {
        const unsigned count = arrayLength(fields);
        for (unsigned i = 0; i < count; ++i) {
            // Each element is an array in the order kCollectFields gives: a ticked checkbox "q1"
            // arrives as "checkbox", "q1", "on", true.
            JSCValue* element = jsc_value_object_get_property_at_index(fields, i);
            JSCValue* checked = jsc_value_object_get_property_at_index(element, 3);
            inputs.push_back({utf8ToCp1251(elementText(element, 0)), utf8ToCp1251(elementText(element, 1)),
                              utf8ToCp1251(elementText(element, 2)), jsc_value_to_boolean(checked) != 0});
            g_object_unref(checked);
            g_object_unref(element);
        }
        g_object_unref(fields);
    }
    const std::string page = host->dispatcher_(buildRequest(inputs));
    host->busy_ = false;
    // An empty answer starts no load, so no load event would release a listener waiting in
    // whenAnswered; it is called here instead. With a page, onLoadChanged calls it, which needs
    // busy_ to be cleared already.
    if (page.empty()) host->callAnswered();
    host->showPage(page);
}

void cWEBBrowser::whenAnswered(tListener listener) {
    answered_ = std::move(listener);
    if (!busy_) callAnswered();
}

void cWEBBrowser::callAnswered() {
    if (!answered_) return;
    // The member is emptied before the call, so the listener may itself call whenAnswered without
    // losing the new entry. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    const tListener listener = std::move(answered_);
    answered_ = nullptr;
    listener();
}

void cWEBBrowser::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* host = static_cast<cWEBBrowser*>(self);
    if (event == WEBKIT_LOAD_COMMITTED) {
        const char* uri = webkit_web_view_get_uri(view);
        // The address alone is not enough: a page that reaches the base address without showPage
        // is not the host's. The marks cleared below belong to one load and must not carry over to
        // the next.
        host->ownPage_ = host->ownLoadPending_ && uri && host->baseAddress_ == uri;
        host->ownLoadPending_ = false;
        host->hostNavigation_.reset();
        host->scroll_ = {};
        host->progressPlaced_ = false;
        gtk_widget_hide(host->progressBar_);
    } else if (event == WEBKIT_LOAD_FINISHED && host->ownPage_) {
        host->callScrollListeners();
        if (host->helpRequested_) host->openHelp_();
        host->helpRequested_ = false;
        if (host->pageShown_) host->pageShown_();
        // A request may have begun before this load finished, from the page or from a listener
        // above; the wait then goes on until that request is answered.
        if (!host->busy_) host->callAnswered();
    }
}

void cWEBBrowser::placeProgress(JSCValue* message) {
    // A missing element is reported with width -1 and an undisplayed one with 0; both leave
    // progressPlaced_ false, as the commit set it. A message "loaded", 40, 300, 500, 20 gives
    // margins of 40 and 300 and a size of 500 by 20.
    if (elementInt(message, 3) <= 0) return;
    gtk_widget_set_margin_start(progressBar_, elementInt(message, 1));
    gtk_widget_set_margin_top(progressBar_, elementInt(message, 2));
    gtk_widget_set_size_request(progressBar_, elementInt(message, 3), elementInt(message, 4));
    progressPlaced_ = true;
}

void cWEBBrowser::callScrollListeners() {
    for (const tListener& listener : scrollListeners_) listener();
}

void cWEBBrowser::onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self) {
    auto* host = static_cast<cWEBBrowser*>(self);
    // Only a page the host wrote may reach the program's operations.
    const char* uri = webkit_web_view_get_uri(host->view_);
    // While busy_ is set, scroll messages are dropped as well, so scroll_ keeps the last position
    // accepted before the request.
    if (!host->ownPage_ || !uri || host->baseAddress_ != uri || host->busy_) return;
    JSCValue* value = webkit_javascript_result_get_js_value(message);
    const unsigned length = arrayLength(value);
    const std::string kind = length > 0 ? elementText(value, 0) : "";
    if (kind == "loaded" && length == 5) {
        host->placeProgress(value);
        return;
    }
    if (length != 3) return;
    if (kind == "scroll") {
        // Stored before the listeners run, so that scrollPosition() already gives them the new
        // offsets.
        host->scroll_ = {elementInt(value, 1), elementInt(value, 2)};
        host->callScrollListeners();
        return;
    }
    const std::string name = elementText(value, 1);
    host->callScrollListeners();
    for (const sOperation& operation : host->operations_)
        if (operation.name == name) {
            operation.handler(utf8ToCp1251(elementText(value, 2)));
            return;
        }
}

gboolean cWEBBrowser::onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                                    gpointer) {
    // Removing an item changes the menu's own list, so the loop walks a copy. The copy shares the
    // items, and g_list_free releases only its nodes.
    GList* items = g_list_copy(webkit_context_menu_get_items(menu));
    for (GList* node = items; node; node = node->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(node->data);
        switch (webkit_context_menu_item_get_stock_action(item)) {
            case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK:
            case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD:
            case WEBKIT_CONTEXT_MENU_ACTION_STOP:
            case WEBKIT_CONTEXT_MENU_ACTION_RELOAD:
            case WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT:
            case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW:
            case WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW:
            case WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW:
            case WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW:
            case WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW:
                webkit_context_menu_remove(menu, item);
                break;
            default:
                break;
        }
    }
    g_list_free(items);
    return FALSE;
}

// A null result tells the view that no new window is made when a page asks for one.
GtkWidget* cWEBBrowser::onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }
