/*
 * Looks names up in two fixed tables that pair a name with a character code. Both public functions
 * share one linear search and return a pointer into static storage, so a row stays valid for the
 * whole run and is not the caller's to free. The parser keeps the tables apart: a factor asks only
 * for letters, the place after "@" only for operators.
 */
#include "glyphet/SymbolTables.h"

#include <iterator>

namespace glyphet {

namespace {

// Greek names give the Latin letter the Symbol font shows as that Greek letter.
constexpr TablSim kLetters[] = {
    {"Alpha", 'A'}, {"Beta", 'B'}, {"Gamma", 'G'}, {"Delta", 'D'}, {"Epsilon", 'E'},
    {"Dzeta", 'Z'}, {"Eta", 'H'}, {"Teta", 'J'}, {"Iota", 'I'}, {"Kappa", 'K'},
    {"Lamda", 'L'}, {"Mi", 'M'}, {"Ni", 'N'}, {"Ksi", 'X'}, {"Omikron", 'O'},
    {"Pi", 'P'}, {"Ro", 'R'}, {"Sigma", 'S'}, {"Tau", 'T'}, {"Ipsilon", 'U'},
    {"Fi", 'F'}, {"Hi", 'C'}, {"Psi", 'Y'}, {"FI1", 'Q'}, {"Omega", 'W'},
    {"fi1", 'q'}, {"alpha", 'a'}, {"beta", 'b'}, {"gamma", 'g'}, {"delta", 'd'},
    {"epsilon", 'e'}, {"dzeta", 'z'}, {"eta", 'h'}, {"teta", 'j'}, {"iota", 'i'},
    {"kappa", 'k'}, {"lamda", 'l'}, {"mi", 'm'}, {"ni", 'n'}, {"ksi", 'x'},
    {"omikron", 'o'}, {"pi", 'p'}, {"ro", 'r'}, {"sigma", 's'}, {"tau", 't'},
    {"ipsilon", 'u'}, {"fi", 'f'}, {"hi", 'c'}, {"psi", 'y'}, {"omega", 'w'},
    {"beskon", 165}, {"dobr", 182}, {"gexist", 36}, {"gfor", 34}, {"nabla", 209},
    {"star", 42}, {"shtr", 162}, {"skoo", 225}, {"skoz", 241}, {"shlap", 217},
    {"@arr", 174}, {"skko", 91}, {"skkz", 93}, {"prob", 32},
};
// A row added or dropped stops the build until this count is changed with it.
static_assert(std::size(kLetters) == 64);

// "arr" has code 174 here, as "@arr" has among the letters: the parser takes this row between two
// terms and the other at the start of a factor.
constexpr TablSim kOperators[] = {
    {"tr", 64}, {"per", 94}, {"vol", 126}, {"le", 163}, {"div", 164}, {"ar2", 171},
    {"arl", 172}, {"aru", 173}, {"arr", 174}, {"ard", 175}, {"kru", 176}, {"pm", 177},
    {"ge", 179}, {"mul", 180}, {"alp", 181}, {"nab", 182}, {"krg", 183}, {"int", 184},
    {"ne", 185}, {"to", 186}, {"vo2", 187}, {"xor", 196}, {"kad", 197}, {"nul", 198},
    {"min", 199}, {"obe", 200}, {"mgr", 201}, {"mge", 202}, {"ngr", 203}, {"mlt", 204},
    {"mle", 205}, {"pri", 206}, {"npr", 207}, {"ang", 208}, {"st2", 219}, {"stl", 220},
    {"stu", 221}, {"str", 222}, {"std", 223}, {"tsz", 59}, {"vop", 63}, {"kav", 178},
};
static_assert(std::size(kOperators) == 42);

template <std::size_t N>
const TablSim* find(const TablSim (&table)[N], std::string_view name) {
    // Iterates by reference, so the address returned is the table's row and not a loop copy. The
    // whole name is compared, case included: "Alpha" gives 'A', "alpha" gives 'a', "alph" nothing.
    for (const TablSim& row : table)
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace

const TablSim* FindLetter(std::string_view name) { return find(kLetters, name); }
const TablSim* FindOperator(std::string_view name) { return find(kOperators, name); }

}  // namespace glyphet
