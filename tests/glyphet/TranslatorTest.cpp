#include "glyphet/Translator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace glyphet;

// The tree as text: a node's text, then its children in brackets; "E" "T" "D" are written
// out, other texts quoted.
std::string shape(const FormulaNode& node) {
    std::string out = node.Is("E") || node.Is("T") || node.Is("D") ? node.Text() : "'" + node.Text() + "'";
    if (node.First() == nullptr) return out;
    out += "(";
    for (const FormulaNode* child = node.First(); child != nullptr; child = child->Next()) {
        if (child != node.First()) out += " ";
        out += shape(*child);
    }
    return out + ")";
}

std::string parsed(const std::string& text, std::vector<std::string>* errors = nullptr) {
    return shape(*ParseFormula(text, errors));
}

struct sTreeCase {
    const char* text;
    const char* tree;
};

TEST(TranslatorTree, ShapesOfTheLanguage) {
    const sTreeCase cases[] = {
        {"a+b)c", "E(T(D('a')) '+' T(D('b')))"},  // the rest after the expression is ignored
        {"x#", "E(T(D('#' 'x')))"},
        {"2.5", "E(T(D('2.5')))"},
        {"-3.", "E(T(D('-3.')))"},
        {"@le b", "E(T(D(' ' '')) 'le' T(D('b')))"},
        {"@foo x", "E(T(D(' ' '')))"},  // the unknown @-name is dropped, then nothing follows
        {"a@foo", "E(T(D('a')))"},
        {"sqrtx", "E(T(D('sqrt')))"},  // "sqrt" without "(": no arguments
        {"summa", "E(T(D('sum')))"},
        {"Alpha", "E(T(D('Symbol' 'A')))"},
        {"alpha", "E(T(D('Symbol' 'a')))"},
        {"Alpha1", "E(T(D('Alpha1')))"},
        {"@arrprob", "E(T(D('Symbol' '\xAE')))"},
        {"a*b/c", "E(T(D('a') '*' D('b') '/' D('c')))"},
        {"a%b?c", "E(T(D('a')) ',' T(D('b')) '\\' T(D('c')))"},
        {"trit$tzap$minus$plus$kvadraT", "E(T(D('...')) '$' T(D(';')) '$' T(D('-')) '$' T(D('+')) '$' T(D('kvadraT')))"},
        {"(a", "E(T(D('(' E(T(D('a'))) ')')))"},  // a missing closer counts as present
        {"|x|", "E(T(D('|' E(T(D('x'))) '|')))"},
        {"r[x r]", "E(T(D('r[' E(T(D('x'))) 'r]')))"},
        {"#l(y,3)", "E(T(D('#l' '(' E(T(D('y'))) E(T(D('3'))) ')')))"},
        {"sum(a,,n)", "E(T(D('sum' '(' E(T(D('a'))) E(T(D(''))) E(T(D('n'))) ')')))"},
        {"sqrt(x", "E(T(D('sqrt' '(' E(T(D('x'))))))"},  // no ")" appended
        {"cos___(x)", "E(T(D('cos' '(' E(T(D('x'))) ')')))"},
        {" \r\n\b\x1A" "a", "E(T(D('a')))"},
        {"\ta", "E(T(D('')))"},  // the tab is not a blank
        {"Абв+ё", "E(T(D('Абв')) '+' T(D('ё')))"},
    };
    for (const sTreeCase& c : cases) EXPECT_EQ(parsed(c.text), c.tree) << c.text;
}

TEST(TranslatorTree, NamesStopAtTheirLengthLimit) {
    const std::string name28(28, 'x');
    EXPECT_EQ(parsed(name28), "E(T(D('" + name28 + "')))");
    // 29 letters are consumed and the factor goes on as a number: here "5".
    std::vector<std::string> errors;
    EXPECT_EQ(parsed(std::string(29, 'x') + "5", &errors), "E(T(D('5')))");
    EXPECT_EQ(errors, std::vector<std::string>{"Длинное имя"});
    // An @-name of 19 letters is consumed up to its 19th letter and dropped.
    EXPECT_EQ(parsed("a@" + std::string(19, 'q') + "+b"), "E(T(D('a')) '+' T(D('b')))");
}

TEST(TranslatorErrors, EachFaultIsNotedAndParsingGoesOn) {
    std::vector<std::string> errors;
    parsed("(a+{b+[c+\"d+r[e+|f", &errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"Missmatch )", "Missmatch r]", "Missmatch \"", "Missmatch ]",
                                                "Missmatch }", "Missmatch )"}));
    parsed("sqrt x + sum(a", &errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"Ошибка при написании sqrt"}));
    parsed("sum(a", &errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"Пропущена )"}));
}

TEST(TranslatorDepth, NestingStopsWithAnErrorAtTheLimit) {
    auto nested = [](int levels) { return std::string(levels, '(') + "x" + std::string(levels, ')'); };
    EXPECT_NO_THROW(ParseFormula(nested(kMaxDepth - 1)));
    EXPECT_THROW(ParseFormula(nested(kMaxDepth)), FormulaTooDeep);
    EXPECT_THROW(ParseFormula(nested(100000)), FormulaTooDeep);
    std::string roots;
    for (int i = 0; i < 100000; ++i) roots += "sqrt(";
    EXPECT_THROW(ParseFormula(roots), FormulaTooDeep);
}

TEST(TranslatorDepth, LongFlatFormulasAreBuiltAndFreedWithoutRecursion) {
    std::string text = "a";
    for (int i = 0; i < 200000; ++i) text += "+a";
    auto root = ParseFormula(text);
    std::size_t children = 0;
    for (const FormulaNode* c = root->First(); c != nullptr; c = c->Next()) ++children;
    EXPECT_EQ(children, 400001u);
    root.reset();  // would overflow the stack if siblings were freed recursively
}

}  // namespace
