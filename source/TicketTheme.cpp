/*
 * Takes the count first and the title second from one parser; without a count block, count_ stays
 * 0.
 */
#include "source/TicketTheme.h"

#include "text/Parser.h"
#include "text/TextHelpers.h"

#include <climits>
#include <cstdlib>

cTicketTheme::cTicketTheme(const std::string& headerText) {
    cParser parser(headerText);
    std::string count;
    if (parser.ReadBlock("#nrand [", "]", count, true)) count_ = TextToInt(count);
    parser.ReadBlock("#name", "", name_, true);
}
