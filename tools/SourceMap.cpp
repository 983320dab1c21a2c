/*
 * Finds the markers of a source once, in a lower-case copy, and later answers with line numbers
 * looked up from byte positions. The constructor fills lineStarts_ before it collects the
 * formulas, because lineAt needs that table. Positions found in the copy also index the original
 * text, so LowerCase must keep every byte in its place.
 */
#include "tools/SourceMap.h"

#include "text/TextHelpers.h"
#include "tickets/Formula.h"

#include <algorithm>

namespace {

constexpr std::size_t npos = std::string::npos;

std::vector<std::size_t> positionsOf(const std::string& text, const std::string& what) {
    std::vector<std::size_t> positions;
    for (std::size_t at = text.find(what); at != npos; at = text.find(what, at + what.size())) positions.push_back(at);
    return positions;
}

bool isLatinLetter(char c) { return (c >= 'a' && c <= 'z'); }

}  // namespace

cSourceMap::cSourceMap(const std::string& text) : lower_(LowerCase(text)) {
    lineStarts_.push_back(0);
    for (std::size_t at = text.find('\n'); at != npos; at = text.find('\n', at + 1)) lineStarts_.push_back(at + 1);
    // A letter behind the tag makes it another word: "#themes" is skipped, "#them 1" counts.
    for (std::size_t at : positionsOf(lower_, "#them"))
        if (at + 5 >= lower_.size() || !isLatinLetter(lower_[at + 5])) themes_.push_back(at);
    tickets_ = positionsOf(lower_, "#{");
    ticketEnds_ = positionsOf(lower_, "#}");
    // A formula ends at the first "#end" behind its "#math", as the loader reads it; "\@"
    // stands for "@" there as everywhere in the source.
    for (std::size_t at : positionsOf(lower_, "#math")) {
        const std::size_t start = at + 5, end = lower_.find("#end", start);
        // Without an "#end" behind this "#math" no later one has any either.
        if (end == npos) break;
        formulas_.push_back({lineAt(at), cFormula(ReplaceAll(text.substr(start, end - start), "\\@", "@"))});
    }
}

int cSourceMap::lineAt(std::size_t position) const {
    return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position) - lineStarts_.begin());
}

int cSourceMap::firstTextAfter(std::size_t position) const {
    while (position < lower_.size() && IsBlank(lower_[position])) ++position;
    return position < lower_.size() ? lineAt(position) : 0;
}

int cSourceMap::themeLine(std::size_t k) const { return k < themes_.size() ? lineAt(themes_[k]) : 0; }

int cSourceMap::ticketLine(std::size_t k) const { return k < tickets_.size() ? lineAt(tickets_[k]) : 0; }

int cSourceMap::tagLine(const std::string& tag) const {
    const std::size_t at = lower_.find(LowerCase(tag));
    return at == npos ? 0 : lineAt(at);
}

// Both tags must be given in small letters, as they are searched for in lower_ unchanged. With
// opens at 10 and 40 and the first close at 50, the open at 10 is reported.
int cSourceMap::unclosedLine(const std::string& open, const std::string& close) const {
    const std::vector<std::size_t> opens = positionsOf(lower_, open);
    for (std::size_t k = 0; k < opens.size(); ++k) {
        const std::size_t closing = lower_.find(close, opens[k] + open.size());
        if (closing == npos || (k + 1 < opens.size() && opens[k + 1] < closing)) return lineAt(opens[k]);
    }
    return 0;
}

int cSourceMap::lineAfterTickets(std::size_t count) const {
    // The 2 steps over "#}" itself.
    if (count > 0) return count <= ticketEnds_.size() ? firstTextAfter(ticketEnds_[count - 1] + 2) : 0;
    // Behind the title block: the text in front of the first theme, after the last "#end".
    const std::size_t firstTheme = themes_.empty() ? lower_.size() : themes_[0];
    const std::size_t end = lower_.rfind("#end", firstTheme);
    return end == npos ? 0 : firstTextAfter(end + 4);
}
