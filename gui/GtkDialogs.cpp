#include "gui/GtkDialogs.h"

#include "platform/Charset.h"

namespace {

GtkMessageType messageType(eBoxIcon icon) {
    switch (icon) {
        case eBoxIcon::Stop: return GTK_MESSAGE_ERROR;
        case eBoxIcon::Question: return GTK_MESSAGE_QUESTION;
        case eBoxIcon::Exclamation: return GTK_MESSAGE_WARNING;
        case eBoxIcon::Information: break;
    }
    return GTK_MESSAGE_INFO;
}

}  // namespace

int cGtkDialogs::run(const std::string& caption, const std::string& text, GtkMessageType type, GtkButtonsType buttons) {
    GtkWidget* dialog = gtk_message_dialog_new(owner_, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type, buttons,
                                               "%s", cp1251ToUtf8(text).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), cp1251ToUtf8(caption).c_str());
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    return response;
}

void cGtkDialogs::showMessage(const std::string& caption, const std::string& text, eBoxIcon icon) {
    run(caption, text, messageType(icon), GTK_BUTTONS_OK);
}

bool cGtkDialogs::askYesNo(const std::string& caption, const std::string& text) {
    return run(caption, text, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO) == GTK_RESPONSE_YES;
}
