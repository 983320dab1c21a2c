#pragma once
// The critical-error page: what the browser area shows when a failure ends the exam run.

#include "run/RunState.h"

#include <string>

// The template "Error" with its first "#TEXT#" replaced by `message`. When the template
// cannot be read, the page is message (8) chained with the reader's message, without
// `message`.
std::string CriticalErrorPage(sRunState& run, const std::string& message);
