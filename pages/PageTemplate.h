#pragma once
// The page templates: containers named "HtmlTemplates/<name>.vxt" in the program directory.
// Each is decrypted once a run and kept in the run state; it is read again when its file
// changes (another file, size or modification time), so that an edited template shows at
// the next page.

#include "run/RunState.h"

#include <string>

// The text of template `name` ("Ticket", "Logo", "Error", ...). Throws EReadExamException
// with the container reader's message when it cannot be read.
std::string readTemplate(sRunState& run, const std::string& name);
