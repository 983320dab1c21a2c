/*
 * Parses formula text by recursive descent, each level appending its children to the node it is
 * given: an "E" holds "T" nodes with operators between them, a "T" holds "D" nodes. The methods
 * share one read position that only moves forward, so there is no backtracking and the order of
 * the tests decides what a text means. Groups and function arguments lead back to ParseExpression,
 * which is therefore the one place that bounds the depth.
 */
#include "glyphet/Translator.h"

#include "glyphet/SymbolTables.h"
#include "platform/gdi/CodePages.h"

namespace glyphet {

namespace {

// Factor names and @-operator names stop at these lengths.
constexpr std::size_t kFactorNameLimit = 29;
// Reaching the limit already fails, so the longest names accepted have 18 characters here and 28
// in a factor.
constexpr std::size_t kOperatorNameLimit = 19;
// Counts the sign and the point too; digits beyond it stay unread.
constexpr std::size_t kNumberLimit = 29;

bool isDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

bool isLetterOrDigit(unsigned char byte) { return IsNameLetter(byte) || isDigit(byte); }

// The node's name can differ from the text: "%" becomes ",", since a written comma separates
// function arguments.
struct sOperator {
    const char* literal;
    const char* node;
};

// Expression operators in the order they are tried; "@" is handled apart.
constexpr sOperator kExpressionOperators[] = {
    {"^", "^"}, {"+", "+"}, {"-", "-"}, {"=", "="}, {"%", ","}, {"$", "$"},
    {":", ":"}, {"<", "<"}, {"&", "&"}, {">", ">"}, {"?", "\\"},
};

struct sGroup {
    const char* opener;
    const char* closer;
    const char* missing;
};

// Where opener and closer are the same, position decides: at the start of a factor "|" opens,
// after a complete term it closes, so "||a||" is two nested groups.
constexpr sGroup kGroups[] = {
    {"(", ")", "Missmatch )"},   {"{", "}", "Missmatch }"},   {"r[", "r]", "Missmatch r]"},
    {"[", "]", "Missmatch ]"},   {"\"", "\"", "Missmatch \""}, {"|", "|", "Missmatch )"},
};

// Underscores belong to the literal alone: "cos___(x)" makes the node "cos", while a plain "cos"
// is read as a name.
struct sKeyword {
    const char* literal;
    const char* name;
};

// Tried by prefix in this order, before names: "summa" is "sum" followed by "ma".
constexpr sKeyword kKeywords[] = {
    {"#minpl", "#minpl"}, {"color", "color"}, {"fuct", "fuct"},   {"intgr", "intgr"},
    {"cos___", "cos"},    {"atan___", "atan"}, {"log__", "log"},  {"matr", "matr"},
    {"matE", "matE"},     {"opr", "opr"},     {"abs", "abs"},     {"nsqrt", "nsqrt"},
    {"sqrt", "sqrt"},     {"#l", "#l"},       {"#v", "#v"},       {"sum", "sum"},
    {"#i", "#i"},         {"func", "func"},   {"equel", "equel"}, {"!", "!"},
    {"#{", "#{"},         {"#}", "#}"},       {"#rect", "#rect"}, {"#recs", "#recs"},
    {"#2", "#2"},         {"#cher", "#cher"}, {"#che2", "#che2"}, {"#bm2", "#bm2"},
    {"#Not", "#Not"},     {"#Or", "#Or"},     {"#And", "#And"},   {"#Next", "#Next"},
    {"#Under", "#Under"},
};

// Names the parser replaces by what they stand for.
struct sAlias {
    const char* name;
    const char* node;
};

constexpr sAlias kAliases[] = {
    {"trit", "..."}, {"tzap", ";"}, {"minus", "-"}, {"plus", "+"}, {"kvadraT", "kvadraT"},
};

}  // namespace

// The letter test of Windows in the Cyrillic code page.
bool IsNameLetter(unsigned char byte) {
    // An underscore is no letter, so "ab_c" yields the name "ab".
    const char32_t c = unicodeOfCp1251(byte);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x0400 && c <= 0x04FF) || c == 0x00B5;
}

void Translator::SkipBlanks() {
    while (position_ < text_.size()) {
        const char c = text_[position_];
        // A tab is not in this list, so it ends the expression when it stands where an operator is
        // expected.
        if (c != 8 && c != '\n' && c != '\r' && c != 26 && c != ' ') break;
        ++position_;
    }
}

// Matches a bare prefix with no word boundary. Blanks are consumed even when the match fails,
// which is harmless because the other readers skip them as well.
bool Translator::MatchLiteral(std::string_view literal) {
    SkipBlanks();
    if (text_.compare(position_, literal.size(), literal) != 0) return false;
    position_ += literal.size();
    return true;
}

bool Translator::NextIs(char c) {
    SkipBlanks();
    return position_ < text_.size() && text_[position_] == c;
}

bool Translator::ReadName(std::size_t limit, std::string& name) {
    SkipBlanks();
    name.clear();
    if (position_ >= text_.size() || !IsNameLetter(static_cast<unsigned char>(text_[position_]))) return false;
    while (position_ < text_.size() && isLetterOrDigit(static_cast<unsigned char>(text_[position_]))) {
        name += text_[position_++];
        // The characters taken stay in `name`, and ParseFactor tells this case from "no name here"
        // by that. Of 30 letters in a factor 29 are consumed and the last remains in the text.
        if (name.size() == limit) {
            Report(kLongNameError);
            return false;
        }
    }
    return true;
}

// Cannot fail: without digits the result is empty. "- 5" gives "-5", as blanks after the sign are
// dropped, and "1.5.2" gives "1.5" with ".2" left unread.
std::string Translator::ReadNumber() {
    SkipBlanks();
    std::string number;
    auto at = [&](bool (*test)(unsigned char)) {
        return position_ < text_.size() && number.size() < kNumberLimit &&
               test(static_cast<unsigned char>(text_[position_]));
    };
    auto take = [&] { number += text_[position_++]; };
    if (at([](unsigned char c) { return c == '+' || c == '-'; })) {
        take();
        SkipBlanks();
    }
    while (at(isDigit)) take();
    if (at([](unsigned char c) { return c == '.'; })) {
        take();
        while (at(isDigit)) take();
    }
    return number;
}

void Translator::ParseExpression(FormulaNode& node) {
    // The root expression counts as the first level, so 100 levels parse and the 101st throws.
    if (depth_ == kMaxDepth) {
        Report("Слишком глубокая вложенность");
        throw FormulaTooDeep();
    }
    ++depth_;
    ParseTerm(*node.AppendChild("T"));
    for (;;) {
        const sOperator* matched = nullptr;
        // Operators are looked for only after a term, so in "a--5" the first "-" is the operator
        // and the second the sign of the number.
        for (const sOperator& op : kExpressionOperators) {
            if (MatchLiteral(op.literal)) {
                matched = &op;
                break;
            }
        }
        if (matched != nullptr) {
            node.AppendChild(matched->node);
        } else if (MatchLiteral("@")) {
            std::string name;
            // "@" and the name are already consumed, so an unknown operator vanishes without a
            // node: "a@foo+b" parses like "a+b".
            if (!ReadName(kOperatorNameLimit, name) || FindOperator(name) == nullptr) continue;
            node.AppendChild(name);
        } else {
            break;
        }
        ParseTerm(*node.AppendChild("T"));
    }
    --depth_;
}

// "*" and "/" bind tighter than all expression operators, "^" included: "a^b*c" has the terms a
// and b*c.
void Translator::ParseTerm(FormulaNode& node) {
    ParseFactor(*node.AppendChild("D"));
    for (;;) {
        const char* op = MatchLiteral("*") ? "*" : MatchLiteral("/") ? "/" : nullptr;
        if (op == nullptr) return;
        node.AppendChild(op);
        ParseFactor(*node.AppendChild("D"));
    }
}

bool Translator::ParseGroup(FormulaNode& node) {
    for (const sGroup& group : kGroups) {
        if (!MatchLiteral(group.opener)) continue;
        node.AppendChild(group.opener);
        ParseExpression(*node.AppendChild("E"));
        // The closer's node is added either way, so a group always has three children and "(a"
        // gives the tree of "(a)" plus an error.
        if (!MatchLiteral(group.closer)) Report(group.missing);
        node.AppendChild(group.closer);
        return true;
    }
    return false;
}

void Translator::ParseFactor(FormulaNode& node) {
    if (ParseGroup(node)) return;
    for (const sKeyword& keyword : kKeywords) {
        if (MatchLiteral(keyword.literal)) {
            ParseFunction(node, keyword.name);
            return;
        }
    }
    // ReadName could not deliver this name, as "@" is no letter. The lookup is used without a null
    // test and relies on the "@arr" row staying in the letter table.
    if (MatchLiteral("@arr")) {
        node.AppendChild("Symbol");
        node.AppendChild(std::string(1, static_cast<char>(FindLetter("@arr")->code)));
        // A "prob" directly after it is optional and leaves no node.
        MatchLiteral("prob");
        return;
    }
    std::string name;
    if (ReadName(kFactorNameLimit, name)) {
        // Tested before aliases and letters, so "pi#" gives the nodes "#" and "pi", not a Symbol.
        if (MatchLiteral("#")) {
            node.AppendChild("#");
            node.AppendChild(name);
            return;
        }
        for (const sAlias& alias : kAliases) {
            if (name == alias.name) {
                node.AppendChild(alias.node);
                return;
            }
        }
        if (const TablSim* letter = FindLetter(name)) {
            node.AppendChild("Symbol");
            node.AppendChild(std::string(1, static_cast<char>(letter->code)));
            return;
        }
        node.AppendChild(name);
        return;
    }
    // A failed name that consumed characters (too long) goes on as a number; otherwise a
    // factor may be a blank left operand of an @-operator.
    if (name.empty() && NextIs('@')) node.AppendChild(" ");
    // An empty number is still appended: the right side of "a+" is a "D" with one empty child.
    node.AppendChild(ReadNumber());
}

void Translator::ParseFunction(FormulaNode& node, const char* name) {
    node.AppendChild(name);
    if (!MatchLiteral("(")) {
        Report(std::string("Ошибка при написании ") + name);
        return;
    }
    node.AppendChild("(");
    do {
        // Runs at least once, so "abs()" has one argument, an expression whose number is empty.
        ParseExpression(*node.AppendChild("E"));
    } while (MatchLiteral(","));
    if (!MatchLiteral(")")) {
        Report("Пропущена )");
        // Unlike a group, a function without its closer gets no ")" node.
        return;
    }
    node.AppendChild(")");
}

std::unique_ptr<FormulaNode> ParseFormula(std::string_view text, std::vector<std::string>* errors) {
    auto root = std::make_unique<FormulaNode>("E");
    Translator translator{std::string(text)};
    try {
        translator.ParseExpression(*root);
    } catch (const FormulaTooDeep&) {
        // Copied before rethrowing, as the translator dies with this call; the caller's list is
        // replaced, not extended.
        if (errors != nullptr) *errors = translator.Errors();
        throw;
    }
    if (errors != nullptr) *errors = translator.Errors();
    return root;
}

}  // namespace glyphet
