#include "exam/TicketSelector.h"

#include <cassert>
#include <string_view>

namespace {

constexpr std::string_view kOpen = "<option value=", kClose = "</option>", kSelected = " selected=\"selected\"";

// The option of a number with `digits` digits: the opening, the number twice, ">" and the
// closing.
constexpr std::size_t optionLength(std::size_t digits) { return kOpen.size() + 2 * digits + 1 + kClose.size(); }

}  // namespace

cTicketSelector::cTicketSelector(std::size_t count) : count_(count) {
    options_.reserve(optionStart(count));
    for (std::size_t i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        options_.append(kOpen).append(n).append(">").append(n).append(kClose);
    }
    assert(options_.size() == optionStart(count));
}

std::size_t cTicketSelector::optionStart(std::size_t index) {
    // The options of all shorter numbers, then those of the numbers of index + 1's length
    // below it.
    const std::size_t number = index + 1;
    std::size_t start = 0, first = 1, digits = 1;
    for (; number / 10 >= first; first *= 10, ++digits) start += 9 * first * optionLength(digits);
    return start + (number - first) * optionLength(digits);
}

bool cTicketSelector::WriteInto(std::string& page, const std::string& field, std::size_t current) const {
    assert(current < count_);
    const std::size_t at = field.empty() ? std::string::npos : page.find(field);
    if (at == std::string::npos) return false;
    // The selected mark goes after the opening and the number.
    const std::size_t mark = optionStart(current) + kOpen.size() + std::to_string(current + 1).size();
    assert(options_.compare(optionStart(current), kOpen.size(), kOpen) == 0 && options_[mark] == '>');
    std::string written;
    written.reserve(page.size() - field.size() + options_.size() + kSelected.size());
    written.append(page, 0, at)
        .append(options_, 0, mark)
        .append(kSelected)
        .append(options_, mark)
        .append(page, at + field.size());
    page = std::move(written);
    return true;
}
