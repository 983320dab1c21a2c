#pragma once
// The program's message boxes as modal GTK message dialogs over the main window: the caption
// as the dialog's title, the icon kind as its message type, OK or Yes and No buttons. Texts
// arrive in Windows-1251 and are shown as UTF-8.

#include "platform/Dialogs.h"

#include <gtk/gtk.h>

class cGtkDialogs : public cDialogs {
public:
    // The dialogs are modal for `owner`, which outlives this object (it may be null).
    explicit cGtkDialogs(GtkWindow* owner) : owner_(owner) {}

    // Returns when the user has closed the box.
    void showMessage(const std::string& caption, const std::string& text, eBoxIcon icon) override;
    // True when the user answered Yes; closing the box is No.
    bool askYesNo(const std::string& caption, const std::string& text) override;

private:
    // An OK button, or Yes and No labelled "Да" and "Нет" with the toolkit's Yes and No
    // responses.
    int run(const std::string& caption, const std::string& text, GtkMessageType type, bool yesNo);

    GtkWindow* owner_;
};
