#include "text/PageText.h"

bool ReplaceField(std::string& page, const std::string& field, const std::string& value) {
    // An empty field name would "occur" everywhere and a replace-until-false loop never ends.
    if (field.empty()) return false;
    const std::size_t at = page.find(field);
    if (at == std::string::npos) return false;
    page.replace(at, field.size(), value);
    return true;
}
