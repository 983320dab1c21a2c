/*
 * Builds, runs and destroys one modal dialog within each call of run; showMessage and askYesNo
 * differ only in the message type, the buttons and what they make of the response.
 */
#include "gui/GtkDialogs.h"

#include "platform/Charset.h"

namespace {

GtkMessageType messageType(eBoxIcon icon) {
    switch (icon) {
        case eBoxIcon::Stop: return GTK_MESSAGE_ERROR;
        case eBoxIcon::Question: return GTK_MESSAGE_QUESTION;
        case eBoxIcon::Exclamation: return GTK_MESSAGE_WARNING;
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        case eBoxIcon::Information: break;
    }
    return GTK_MESSAGE_INFO;
}

}  // namespace

int cGtkDialogs::run(const std::string& caption, const std::string& text, GtkMessageType type, bool yesNo) {
    // The text is an argument of "%s" and not the format itself, so a percent sign in it is shown
    // as it stands.
    GtkWidget* dialog = gtk_message_dialog_new(owner_, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type,
                                               yesNo ? GTK_BUTTONS_NONE : GTK_BUTTONS_OK,
                                               "%s", cp1251ToUtf8(text).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), cp1251ToUtf8(caption).c_str());
    // The toolkit's own Yes and No follow the locale; the program's boxes speak Russian in any.
    if (yesNo)
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), cp1251ToUtf8("_Нет").c_str(), GTK_RESPONSE_NO,
                               cp1251ToUtf8("_Да").c_str(), GTK_RESPONSE_YES, nullptr);
    // Runs a nested main loop: other callbacks of the program can run before this returns.
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return response;
}

void cGtkDialogs::showMessage(const std::string& caption, const std::string& text, eBoxIcon icon) {
    run(caption, text, messageType(icon), false);
}

bool cGtkDialogs::askYesNo(const std::string& caption, const std::string& text) {
    return run(caption, text, GTK_MESSAGE_QUESTION, true) == GTK_RESPONSE_YES;
}
