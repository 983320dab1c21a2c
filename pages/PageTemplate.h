#pragma once
// The page templates: containers named "HtmlTemplates/<name>.vxt" in the program directory.

#include "run/RunState.h"

#include <string>

// The text of template `name` ("Ticket", "Logo", "Error", ...). Throws EReadExamException
// with the container reader's message when it cannot be read.
std::string readTemplate(sRunState& run, const std::string& name);
