#pragma once
// The input and text-area elements of a page as the browser host collects them, for tests
// that answer a page the way a student does: `typed` holds what the student typed or the
// page script set, by field name, and `ticked` the check boxes that are ticked.

#include "app/Request.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

inline std::vector<sPageInput> pageInputs(const std::string& page, const std::map<std::string, std::string>& typed = {},
                                          const std::set<std::string>& ticked = {}) {
    static const std::regex element("<(input|textarea)\\b([^>]*)>", std::regex::icase);
    const auto attribute = [](const std::string& attributes, const char* name) {
        const std::regex pattern(std::string("\\b") + name + "\\s*=\\s*(?:'([^']*)'|\"([^\"]*)\"|([^\\s>]+))",
                                 std::regex::icase);
        std::smatch m;
        if (!std::regex_search(attributes, m, pattern)) return std::string();
        return m[1].matched ? m[1].str() : m[2].matched ? m[2].str() : m[3].str();
    };
    std::vector<sPageInput> inputs;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), element); it != std::sregex_iterator(); ++it) {
        const std::string attributes = (*it)[2];
        sPageInput input;
        input.name = attribute(attributes, "name");
        input.type = (*it)[1].str() == "textarea" ? "textarea" : attribute(attributes, "type");
        std::transform(input.type.begin(), input.type.end(), input.type.begin(), ::tolower);
        const auto value = typed.find(input.name);
        input.value = value != typed.end() ? value->second : attribute(attributes, "value");
        input.checked = ticked.count(input.name) > 0;
        inputs.push_back(std::move(input));
    }
    return inputs;
}
