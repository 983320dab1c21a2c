#include "tools/FormulaWarnings.h"

#include "glyphet/FormulaReading.h"
#include "glyphet/Translator.h"

#include <algorithm>

namespace {

// How much of a formula a warning quotes on each side of the place it concerns.
constexpr std::size_t kQuoted = 40;
constexpr std::size_t kAround = 12;

// The characters the formula parser skips (a tab is not one of them).
const char* const kBlanks = "\b\n\r\x1A ";

// A piece of the formula for a one-line message: line breaks (blanks to the parser) as
// spaces, cut to `longest` bytes at its end or, with `keepEnd`, at its start.
std::string piece(std::string text, std::size_t longest, bool keepEnd = false) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    if (text.size() <= longest) return text;
    return keepEnd ? "..." + text.substr(text.size() - longest) : text.substr(0, longest) + "...";
}

bool isOperand(char c) {
    return (c >= '0' && c <= '9') || c == '.' || glyphet::IsNameLetter(static_cast<unsigned char>(c));
}

// The power written with its own operands when they are plain names or numbers: "#v(b,2)".
std::string powerForm(const std::string& formula, std::size_t caret) {
    std::size_t base = caret;
    while (base > 0 && formula[base - 1] == ' ') --base;
    std::size_t baseStart = base;
    while (baseStart > 0 && isOperand(formula[baseStart - 1])) --baseStart;
    std::size_t exponent = caret + 1;
    while (exponent < formula.size() && formula[exponent] == ' ') ++exponent;
    std::size_t exponentEnd = exponent;
    while (exponentEnd < formula.size() && isOperand(formula[exponentEnd])) ++exponentEnd;
    if (baseStart == base || exponent == exponentEnd) return "#v(a,2)";
    return "#v(" + formula.substr(baseStart, base - baseStart) + "," + formula.substr(exponent, exponentEnd - exponent) + ")";
}

}  // namespace

std::vector<std::string> FormulaWarnings(const std::string& written) {
    // Blanks around a formula change nothing in its reading; quotes show it without them.
    const std::size_t first = written.find_first_not_of(kBlanks), last = written.find_last_not_of(kBlanks);
    const std::string formula = first == std::string::npos ? "" : written.substr(first, last + 1 - first);
    glyphet::sFormulaReading reading;
    try {
        reading = glyphet::ReadFormula(formula);
    } catch (const glyphet::FormulaTooDeep&) {
        return {};
    }
    const std::string quoted = "формула \"" + piece(formula, kQuoted) + "\": ";
    std::vector<std::string> found;
    if (reading.stop != glyphet::eFormulaStop::None) {
        const std::string read = formula.substr(0, reading.readEnd), rest = formula.substr(reading.restStart);
        std::string text = quoted + "\"" + piece(rest, kQuoted) + "\" не читается и не рисуется: ";
        switch (reading.stop) {
            case glyphet::eFormulaStop::AfterNumber:
                text += "число и то, что за ним, соединяются знаком $ (рядом: " + piece(read, kAround, true) + "$" +
                        piece(rest, kAround) + ") или * (точка)";
                break;
            case glyphet::eFormulaStop::AfterSign: {
                const bool minus = read.back() == '-';
                std::string before = read.substr(0, read.size() - 1);
                text += std::string(minus ? "минус" : "плюс") + " без числа читается один; он пишется словом: " +
                        piece(before, kAround, true) + (minus ? "minus$" : "plus$") + piece(rest, kAround);
                break;
            }
            case glyphet::eFormulaStop::Juxtaposed:
                text += "части формулы соединяются знаком операции, рядом без знака - знаком $: " +
                        piece(read, kAround, true) + "$" + piece(rest, kAround);
                break;
            case glyphet::eFormulaStop::Unreadable:
            case glyphet::eFormulaStop::None:
                text += "с этого знака не начинается ни одна часть формулы (запятая пишется %, "
                        "лишняя скобка убирается)";
                break;
        }
        found.push_back(text);
    }
    if (!reading.carets.empty())
        found.push_back(quoted + "знак ^ рисуется как есть, а не степенью: степень пишется " +
                        powerForm(formula, reading.carets[0]));
    if (reading.cutTerms > 0)
        found.push_back(quoted + "из трёх и более множителей подряд (a*b*c, a/b/c) рисуются только первые два: "
                                 "соберите первые в группу, |a*b|*c");
    for (const std::string& word : reading.wordOnly)
        found.push_back(quoted + word + "(...) рисует только слово " + word + ", без аргументов: " +
                        (word == "abs" ? "модуль пишется \"x\"" : "функция пишется " + word + "$(x)"));
    if (reading.longName)
        found.push_back(quoted + "имя из 29 знаков и длиннее (после @ - из 19) не рисуется: сократите его");
    return found;
}
