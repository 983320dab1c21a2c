#include "exam/TicketTheme.h"

#include "text/Parser.h"

#include <climits>
#include <cstdlib>

namespace {

// Leading blanks, an optional sign, then decimal digits up to the first other byte; no
// digits give 0 and values beyond 32 bits stop at the limit.
std::int32_t decimalCount(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value);
}

}  // namespace

cTicketTheme::cTicketTheme(const std::string& headerText) {
    cParser parser(headerText);
    std::string count;
    if (parser.ReadBlock("#nrand [", "]", count, true)) count_ = decimalCount(count);
    parser.ReadBlock("#name", "", name_, true);
}
