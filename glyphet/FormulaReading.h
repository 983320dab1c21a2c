#pragma once
// What of a formula text the renderer does not show as an author means it: the rest behind
// the longest expression the parser can read, the "^" that is drawn as a caret, terms whose
// third factor is never drawn, keywords drawn without their arguments and names too long to
// be kept. The exam checker warns of these before a student sees the formula.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace glyphet {

// Why the parser stopped before the end of the text.
enum class eFormulaStop {
    None,         // the whole text was read (a rest of blanks and tabs shows nothing anyway)
    AfterNumber,  // a number stands right before something readable: "2x", "4(a+b)"
    AfterSign,    // a "-" or "+" with no digits was read as a number alone: "-x", "a=-(b)"
    Juxtaposed,   // something readable stands right after a name or a group: "f(x)", "a b"
    Unreadable,   // the rest starts with what no factor starts with: "x,y", a stray ")", "±"
};

struct sFormulaReading {
    eFormulaStop stop = eFormulaStop::None;
    std::size_t readEnd = 0;    // text[0, readEnd) was read (blanks behind it excluded); for
                                // AfterSign the sign is its last character
    std::size_t restStart = 0;  // text[restStart, end) is not drawn; the end when all was read
    std::vector<std::size_t> carets;    // positions of "^" read as an operator, in order
    std::size_t cutTerms = 0;           // terms of three factors or more: two are drawn
    std::vector<std::string> wordOnly;  // keywords whose arguments are read but never drawn
    bool longName = false;              // a name reached its length limit and was dropped
};

// How the formula language reads `text` (Windows-1251). Throws FormulaTooDeep as parsing
// does. Linear in the text.
sFormulaReading ReadFormula(std::string_view text);

}  // namespace glyphet
