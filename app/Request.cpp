/*
 * Builds the text in one pass over the elements, ending each field with "&" and dropping the final
 * one.
 */
#include "app/Request.h"

#include "text/TextHelpers.h"

std::string buildRequest(const std::vector<sPageInput>& inputs) {
    std::string request;
    for (const sPageInput& input : inputs) {
        if (input.name == "TimeDigits") continue;
        if (input.type == "checkbox") {
            if (input.checked) request += input.name + "=Select&";
            continue;
        }
        request += input.name + "=" + SqueezeSpaces(input.value) + "&";
    }
    // With no fields the text is empty, and the size check keeps pop_back away from it.
    if (request.size() > 1) request.pop_back();
    return request;
}
