#pragma once
// The parser of the formula language: one line of text into the tree of FormulaNode. It
// reads the longest expression it can and ignores the rest; every other error is noted and
// parsing goes on (a missing closer counts as present, a keyword without "(" has no
// arguments, an over-long name is skipped). Only nesting deeper than kMaxDepth stops it.
//
// Grammar (first match wins; blanks are backspace, line feed, carriage return, 26, space):
//   expression = term { op term }, op one of ^ + - = % $ : < & > ? @name
//   term       = factor { ("*" | "/") factor }
//   factor     = group | keyword "(" expression { "," expression } ")" | "@arr"
//              | name ["#"] | number

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "glyphet/FormulaTree.h"

namespace glyphet {

// Groups and keyword constructs nested deeper than this stop the parse: the layout and
// drawing recurse once per level, and no formula of an exam comes near it.
constexpr int kMaxDepth = 100;

// The error text of a name that reaches its length limit (it is dropped).
inline constexpr const char* kLongNameError = "Длинное имя";

struct FormulaTooDeep : std::runtime_error {
    FormulaTooDeep() : std::runtime_error("formula nested too deeply") {}
};

class Translator {
public:
    explicit Translator(std::string text) : text_(std::move(text)) {}

    // Parses an expression from the current position into `node` (an "E" node).
    // Throws FormulaTooDeep past kMaxDepth nested expressions.
    void ParseExpression(FormulaNode& node);

    // The error texts noted so far, in order.
    const std::vector<std::string>& Errors() const { return errors_; }
    // How far the text has been read: behind the last character taken and the blanks after
    // it. After ParseExpression of the root, everything from here on is ignored.
    std::size_t Position() const { return position_; }

private:
    void ParseTerm(FormulaNode& node);
    void ParseFactor(FormulaNode& node);
    void ParseFunction(FormulaNode& node, const char* name);
    bool ParseGroup(FormulaNode& node);

    void SkipBlanks();
    bool MatchLiteral(std::string_view literal);
    // Reads a name of fewer than `limit` characters into `name`. Answers false when no
    // letter starts one, or when it reaches `limit` characters (those are consumed).
    bool ReadName(std::size_t limit, std::string& name);
    std::string ReadNumber();
    bool NextIs(char c);

    void Report(std::string text) { errors_.push_back(std::move(text)); }

    std::string text_;
    std::size_t position_ = 0;
    int depth_ = 0;
    std::vector<std::string> errors_;
};

// The letter test of names: Latin and Cyrillic letters and the micro sign (Windows-1251).
bool IsNameLetter(unsigned char byte);

// The tree of `text`: a root "E" node with the expression below it. Error texts go to
// `errors` when it is given. Throws FormulaTooDeep.
std::unique_ptr<FormulaNode> ParseFormula(std::string_view text, std::vector<std::string>* errors = nullptr);

}  // namespace glyphet
