#pragma once
// The two message boxes in which failures reach the user outside the critical-error page.

#include "platform/Dialogs.h"

#include <string>

// Every "<br>" becomes CR LF, so a message built for a page reads well in a box.
// Texts of 4 characters or fewer are returned unchanged.
std::string brToLineBreaks(const std::string& text);

// "Ошибка" box with the stop icon.
void showErrorBox(cDialogs& owner, const std::string& message);

// "Предупреждение" box with the exclamation icon.
void showWarningBox(cDialogs& owner, const std::string& message);
