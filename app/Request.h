#pragma once
// The request text a page sends: its input and text-area elements in document order as
// name=value fields joined by "&". The browser host only collects the elements; the text is
// built here, so that the request grammar the dispatcher reads is fixed in one place.

#include <string>
#include <vector>

// One input or text-area element of the page on screen, as the browser reports it. `type`
// is the input's type in small letters ("text", "hidden", "checkbox", ...), "textarea" for
// a text area.
struct sPageInput {
    std::string type;
    std::string name;
    std::string value;
    bool checked = false;
};

// The request: every element but "TimeDigits" (the page's running clock), each value with
// its runs of spaces squeezed; a check box as name + "=Select" only when it is ticked, every
// other element whatever its checked state. No "&" at the end.
std::string buildRequest(const std::vector<sPageInput>& inputs);
