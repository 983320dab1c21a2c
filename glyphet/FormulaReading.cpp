#include "glyphet/FormulaReading.h"

#include "glyphet/Translator.h"

#include <algorithm>
#include <memory>

namespace glyphet {

namespace {

// The parser's blanks and the tab, which it does not skip but which shows nothing.
bool showsNothing(char c) { return c == 8 || c == '\n' || c == '\r' || c == 26 || c == ' ' || c == '\t'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Keywords that are parsed with their arguments but drawn as their word alone.
constexpr std::string_view kWordOnlyKeywords[] = {"abs", "cos", "atan", "log"};

struct sParsed {
    std::unique_ptr<FormulaNode> root;
    std::size_t end;  // the parser's position when the root expression ends
    std::vector<std::string> errors;
};

sParsed parse(std::string_view text) {
    auto root = std::make_unique<FormulaNode>("E");
    Translator translator{std::string(text)};
    translator.ParseExpression(*root);
    return {std::move(root), translator.Position(), translator.Errors()};
}

// Whether a factor can be read at the start of `rest`. After an operator the parser reads
// such a factor, so a rest that starts with one was stopped at by something else.
bool startsWithFactor(std::string_view rest) {
    try {
        return parse(rest).end > 0;
    } catch (const FormulaTooDeep&) {
        return true;  // it opened a group
    }
}

// Whether text[0, end) ends with a number: digits, maybe with a point, that are not the end
// of a name ("x2") or of a keyword ("#2").
bool endsWithNumber(std::string_view text, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && (isDigit(text[start - 1]) || text[start - 1] == '.')) --start;
    if (std::none_of(text.begin() + start, text.begin() + end, isDigit)) return false;
    return start == 0 || (!IsNameLetter(static_cast<unsigned char>(text[start - 1])) && text[start - 1] != '#');
}

// Terms of three factors or more and the keywords drawn without their arguments, below `node`.
void inspect(const FormulaNode& node, sFormulaReading& reading) {
    std::size_t children = 0;
    for (const FormulaNode* child = node.First(); child != nullptr; child = child->Next()) {
        ++children;
        inspect(*child, reading);
    }
    // A term's children are factor, operator, factor, ...: more than three is a third factor.
    if (node.Is("T") && children > 3) ++reading.cutTerms;
    const FormulaNode* first = node.First();
    if (node.Is("D") && first != nullptr && first->Next() != nullptr && first->Next()->Is("(")) {
        const std::string& word = first->Text();
        const bool wordOnly = std::find(std::begin(kWordOnlyKeywords), std::end(kWordOnlyKeywords), word) !=
                              std::end(kWordOnlyKeywords);
        if (wordOnly && std::find(reading.wordOnly.begin(), reading.wordOnly.end(), word) == reading.wordOnly.end())
            reading.wordOnly.push_back(word);
    }
}

}  // namespace

sFormulaReading ReadFormula(std::string_view text) {
    const sParsed parsed = parse(text);
    sFormulaReading reading;
    reading.restStart = parsed.end;
    reading.readEnd = parsed.end;
    while (reading.readEnd > 0 && showsNothing(text[reading.readEnd - 1])) --reading.readEnd;
    if (std::all_of(text.begin() + parsed.end, text.end(), showsNothing)) {
        reading.restStart = text.size();
    } else if (!startsWithFactor(text.substr(parsed.end))) {
        reading.stop = eFormulaStop::Unreadable;
    } else if (endsWithNumber(text, reading.readEnd)) {
        reading.stop = eFormulaStop::AfterNumber;
    } else if (reading.readEnd > 0 && (text[reading.readEnd - 1] == '-' || text[reading.readEnd - 1] == '+')) {
        reading.stop = eFormulaStop::AfterSign;
    } else {
        reading.stop = eFormulaStop::Juxtaposed;
    }
    // Nothing but an operator reads "^".
    for (std::size_t at = text.find('^'); at < parsed.end; at = text.find('^', at + 1)) reading.carets.push_back(at);
    inspect(*parsed.root, reading);
    reading.longName = std::find(parsed.errors.begin(), parsed.errors.end(), kLongNameError) != parsed.errors.end();
    return reading;
}

}  // namespace glyphet
