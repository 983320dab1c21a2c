#pragma once
// The names of the formula language that stand for one character of the Symbol font: the
// letter table (Greek letters and signs written as names in a factor) and the operator table
// (the names after "@" in an expression).

#include <string_view>

namespace glyphet {

struct TablSim {
    const char* name;
    unsigned char code;  // the character code in the Symbol font
};

// The row of the letter table or of the operator table named `name` exactly; null when
// there is none.
const TablSim* FindLetter(std::string_view name);
const TablSim* FindOperator(std::string_view name);

}  // namespace glyphet
