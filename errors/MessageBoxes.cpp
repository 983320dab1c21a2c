/*
 * Shows errors and warnings through the owner's message box, passing both through brToLineBreaks
 * first, so that each message of a chain starts a new line.
 */
#include "errors/MessageBoxes.h"

#include "text/TextHelpers.h"

std::string brToLineBreaks(const std::string& text) {
    if (text.size() <= 4) return text;
    return ReplaceAll(text, "<br>", "\r\n");
}

void showErrorBox(cDialogs& owner, const std::string& message) {
    owner.showMessage("Ошибка", brToLineBreaks(message), eBoxIcon::Stop);
}

void showWarningBox(cDialogs& owner, const std::string& message) {
    owner.showMessage("Предупреждение", brToLineBreaks(message), eBoxIcon::Exclamation);
}
