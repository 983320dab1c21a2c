#pragma once
// The exam checker's warnings about one formula: what the formula renderer leaves out of
// the picture, or shows otherwise than mathematical writing means, each with the form that
// shows what the author meant. Texts are Windows-1251.

#include <string>
#include <vector>

// The warnings about `formula` (the text the formula element hands to the renderer), in a
// fixed order: the unread rest, "^", terms that lose factors, keywords drawn without their
// arguments, over-long names. None for a formula that is drawn whole as written; none for
// one nested too deeply to be drawn at all, which loading reports.
std::vector<std::string> FormulaWarnings(const std::string& formula);
