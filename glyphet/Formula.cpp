// Layout and drawing of expressions, terms and the plain factors: names, numbers, symbols,
// bracketed groups and the special names. Keyword constructs are handed to Constructs.

#include <algorithm>
#include <optional>
#include <string>

#include "glyphet/Constructs.h"
#include "glyphet/Layout.h"
#include "glyphet/Marks.h"
#include "glyphet/SymbolTables.h"

namespace glyphet {

namespace {

// Leaves X as it was; boxes that DrawAxisText will use get theirs from the overload that takes an
// ink box.
void setBox(MyName& box, int W, int H, int B, int size) {
    box.W = W;
    box.H = H;
    box.B = B;
    box.S = size;
}

void setBox(MyName& box, const sInk& ink, int size) {
    setBox(box, ink.W, ink.H, ink.B, size);
    box.X = ink.X;
}

// S is not copied, so callers set the size themselves afterwards.
void copyBox(MyName& to, const MyName& from) {
    to.W = from.W;
    to.H = from.H;
    to.B = from.B;
    to.X = from.X;
}

// The one-character text of a Symbol code node.
std::string symbolText(unsigned char code) { return std::string(1, static_cast<char>(code)); }

// Ends in the text face whatever face was selected before, so callers may rely on that for their
// next measurement.
sInk measureSymbol(DrawingContext& dc, std::string_view text, int size) {
    dc.UseSymbolFace();
    const sInk ink = dc.Measure(text, size);
    dc.UseTextFace();
    return ink;
}

void layoutOperator(DrawingContext& dc, FormulaNode& op, int size) {
    MyName& box = *op.name;
    if (const TablSim* row = FindOperator(op.Text()))
        setBox(box, measureSymbol(dc, symbolText(row->code), size), size);
    else if (op.Is("$"))
        setBox(box, 0, 2, 0, size);
    else
        setBox(box, dc.Measure(op.Text(), size), size);
    // The extra width is a margin of Grown(2, size) on each side, which drawExpression relies on
    // when it starts the sign that far in. At size 16 a sign 10 wide takes 14.
    box.W = op.Is("$") ? Grown(2, size) : box.W + Grown(4, size);
}

// The vertical union of two boxes that share an axis.
void joinOnAxis(int& B, int& H, const MyName& part) {
    // Taken before B changes, since it needs the old distance below the axis. Joining B 5, H 10
    // with a part of B 8, H 12 gives below 5, B 8 and H 13.
    const int below = std::max(H - B, part.H - part.B);
    B = std::max(B, part.B);
    H = B + below;
}

// Declared early because layout is recursive: a factor may hold a group, whose inner expression
// holds terms and factors again.
void layoutFactor(DrawingContext& dc, FormulaNode& factor, int size);

void layoutTerm(DrawingContext& dc, FormulaNode& term, int size) {
    MyName& box = *term.name;
    FormulaNode* first = term.First();
    if (first == nullptr) return setBox(box, 0, 0, 0, size);
    layoutFactor(dc, *first, size);
    copyBox(box, *first->name);
    box.S = size;
    FormulaNode* op = first->Next();
    FormulaNode* second = op != nullptr ? op->Next() : nullptr;
    if (second == nullptr) return;
    // Only the first operator and the factor after it count.
    layoutFactor(dc, *second, size);
    const MyName& a = *first->name;
    const MyName& b = *second->name;
    if (op->Is("/")) {
        // The axis is the fraction bar. At size 16, parts 10 and 12 high give H 30 and B 13: the
        // numerator fills rows 0 to 9, the bar is at 13 and the denominator starts at 16, a gap of
        // 3 on either side.
        setBox(box, std::max(a.W, b.W), a.H + b.H + Grown(8, size), a.H + Grown(3, size), size);
        return;
    }
    // Any operator but "/" is a product and is drawn as a dot; the box of "*" supplies the dot's
    // room and, in drawTerm, its size.
    setBox(*op->name, dc.Measure("*", size), size);
    box.W = a.W + b.W + op->name->W;
    joinOnAxis(box.B, box.H, b);
}

// "(", "\"", "{", "[", "r[", "|": the inner expression between an opener and a closer.
void layoutGroup(DrawingContext& dc, FormulaNode& factor, int size) {
    FormulaNode& opener = *factor.First();
    FormulaNode* inner = opener.Next();
    FormulaNode* closer = inner != nullptr ? inner->Next() : nullptr;
    if (inner != nullptr) LayoutExpression(dc, *inner, size);
    const MyName empty("");
    const MyName& in = inner != nullptr ? *inner->name : empty;
    // "|" groups without drawing anything, so its marks add no width.
    const bool marked = !opener.Is("|");
    const bool curved = opener.Is("(") || opener.Is("\"") || opener.Is("{");
    const int h = curved ? dc.Measure("(", size).H : 0;
    const int mark = Grown(5, size);
    // Low or empty contents still get round marks of the height of a measured "(", centred on the
    // axis. Contents at least that high, and all contents of the other openers, set the height and
    // axis themselves below.
    if (curved && in.H < h) {
        setBox(*opener.name, mark, h, h / 2, size);
        if (closer != nullptr) setBox(*closer->name, mark, h, h / 2, size);
        setBox(*factor.name, in.W + 2 * mark, h, h / 2, size);
        return;
    }
    setBox(*opener.name, mark, in.H, in.B, size);
    if (closer != nullptr) setBox(*closer->name, mark, in.H, in.H / 2, size);
    setBox(*factor.name, marked ? in.W + 2 * mark : in.W, in.H, in.B, size);
}

bool isGroup(const FormulaNode& first) {
    for (const char* opener : {"(", "\"", "{", "[", "r[", "|"})
        if (first.Is(opener)) return true;
    return false;
}

bool isOutlineLetter(const FormulaNode& first) {
    return first.Is("symR") || first.Is("symZ") || first.Is("symN") || first.Is("symQ");
}

// The order of these tests must match drawFactor, which picks its branch again from the first
// child and expects the box that the same branch here produced.
void layoutFactor(DrawingContext& dc, FormulaNode& factor, int size) {
    MyName& box = *factor.name;
    FormulaNode* first = factor.First();
    if (first == nullptr) return setBox(box, 0, 0, 0, size);
    MyName& head = *first->name;
    if (isGroup(*first)) {
        layoutGroup(dc, factor, size);
    } else if (first->Is("Symbol") && first->Next() != nullptr) {
        const std::string& code = first->Next()->Text();
        // A space has no ink to measure, so it borrows the box of "a" at half the width;
        // drawFactor still writes the space itself and just moves on.
        sInk ink = measureSymbol(dc, code == " " ? "a" : code, size);
        if (code == " ") ink.W /= 2;
        setBox(head, ink, size);
        setBox(box, ink, size);
    } else if (isOutlineLetter(*first)) {
        // The four outline letters share one box, so they come out equally wide and high.
        setBox(box, measureSymbol(dc, "H", size), size);
    } else if (first->Is("StriH") || first->Is("rStriH")) {
        setBox(box, 9, 8, 4, size);
    } else if (first->Is("kvadraT")) {
        sInk ink = dc.Measure("x", size);
        // The width is replaced by the ink height, which makes the drawn rectangle a square.
        ink.W = ink.H;
        setBox(box, ink, size);
    } else if (IsConstruct(*first)) {
        LayoutConstruct(dc, factor, size);
    } else {
        setBox(head, dc.Measure(first->Text(), size), size);
        copyBox(box, head);
    }
    // Set after every branch, because copyBox leaves it out and drawing takes its font size from
    // the box.
    box.S = size;
}

int drawFactor(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c);

int drawTerm(DrawingContext& dc, const FormulaNode& term, int x, int top, int axisOffset) {
    const FormulaNode* first = term.First();
    if (first == nullptr) return x;
    const FormulaNode* op = first->Next();
    const FormulaNode* second = op != nullptr ? op->Next() : nullptr;
    if (second == nullptr) return drawFactor(dc, *first, x, top, axisOffset);
    const MyName& box = *term.name;
    const MyName& a = *first->name;
    const MyName& b = *second->name;
    if (op->Is("/")) {
        // An axisOffset of 0 means the term's own B, here the bar's distance from the top.
        const int y = top + (axisOffset != 0 ? axisOffset : box.B);
        const int gap = Grown(3, box.S);
        // The parts are placed by their tops, not by the term's axis, so each is passed 0 to use
        // its own B.
        Draw(dc, *first, x + (box.W - a.W) / 2, y - a.H - gap, 0);
        Draw(dc, *second, x + (box.W - b.W) / 2, y + gap, 0);
        dc.Target().MoveTo(x, y);
        dc.Target().LineTo(x + box.W, y);
        return x + box.W;
    }
    const MyName& dot = *op->name;
    const int c = axisOffset != 0 ? axisOffset : box.H / 2;
    int after = drawFactor(dc, *first, x, top, axisOffset);
    // Centred in the operator's width and scaled by the smaller side of its box: 10 by 7 gives 7 /
    // 5 = 1.
    dc.Target().FilledDot(after + dot.W / 2, top + c, std::min(dot.W, dot.H) / 5);
    return drawFactor(dc, *second, after + dot.W, top, axisOffset);
}

int drawExpression(DrawingContext& dc, const FormulaNode& node, int x, int top, int axisOffset) {
    const int c = axisOffset != 0 ? axisOffset : node.name->B;
    const FormulaNode* term = node.First();
    if (term == nullptr) return x;
    x = drawTerm(dc, *term, x, top, c);
    // Children alternate between terms and operators; a trailing operator leaves term null, which
    // ends the loop after the sign is drawn.
    for (const FormulaNode* op = term->Next(); op != nullptr; op = term != nullptr ? term->Next() : nullptr) {
        const MyName& box = *op->name;
        if (const TablSim* row = FindOperator(op->Text())) {
            dc.UseSymbolFace();
            // The baseline falls X / 2 below the axis. Code 205 is passed an X of 0 and so stands
            // on the axis itself, X / 2 higher.
            dc.DrawAxisText(x + Grown(2, box.S), top + c - box.B, box.B, row->code == 205 ? 0 : box.X,
                            symbolText(row->code), box.S);
            dc.UseTextFace();
        } else if (!op->Is("$")) {
            dc.DrawOperatorText(x + Grown(2, box.S), top + c, op->Text(), box.S);
        }
        // "$" draws nothing yet still advances here, which keeps x in step with the width
        // LayoutExpression added up.
        x += box.W;
        term = op->Next();
        if (term != nullptr) x = drawTerm(dc, *term, x, top, c);
    }
    return x;
}

int drawGroup(DrawingContext& dc, const FormulaNode& factor, int x, int axisY) {
    const FormulaNode& opener = *factor.First();
    const FormulaNode* inner = opener.Next();
    const MyName& box = *factor.name;
    const MyName& open = *opener.name;
    const int innerW = inner != nullptr ? inner->name->W : 0;
    const int mark = open.W;
    const int innerB = inner != nullptr ? inner->name->B : 0;
    auto drawInner = [&](int at) { return inner != nullptr ? DrawOnAxis(dc, *inner, at, axisY) : at; };
    if (opener.Is("|")) {
        drawInner(x);
        return x + box.W;
    }
    if (opener.Is("(")) {
        // A tall inner expression moves the arcs' centre from the axis to its box's middle.
        int centre = axisY;
        // With H 30 and an inner B of 13 the centre moves down 2, so the arcs start at axis + 2 -
        // 15 = axis - 13, the top of the inner box.
        if (inner != nullptr && inner->name->H >= open.H) centre += box.H / 2 - innerB;
        const int arcTop = centre - open.H / 2;
        DrawRoundBracket(dc, x, arcTop, mark, open.H, eHalf::Left);
        const int end = drawInner(x + mark);
        DrawRoundBracket(dc, end - mark, arcTop, mark, open.H, eHalf::Right);
        return end + mark;
    }
    const int end = x + mark + innerW;
    if (opener.Is("\"")) {
        const int bar = mark * 2 / 5;
        dc.Target().MoveTo(x + bar, axisY - box.H / 2);
        dc.Target().LineTo(x + bar, axisY + box.H / 2);
        dc.Target().MoveTo(end + bar, axisY - box.H / 2);
        dc.Target().LineTo(end + bar, axisY + box.H / 2);
    } else if (opener.Is("{")) {
        const int braceTop = axisY - open.B;
        // The pen lives to the end of this branch, so the braces are black while the inner
        // expression, drawn after it, keeps the formula's colour.
        MarkPen black(dc, kBlack);
        DrawBrace(dc, x, braceTop, mark, open.H, eHalf::Left);
        DrawBrace(dc, end, braceTop, mark, open.H, eHalf::Right);
    } else {  // "[" and the red "r["
        const int bracketTop = axisY - innerB;
        // Optional so that a plain "[" keeps the current pen; the red one is gone before the
        // contents are drawn.
        std::optional<MarkPen> red;
        if (opener.Is("r[")) red.emplace(dc, kRed);
        DrawSquareBracket(dc, x, bracketTop, mark, box.H, eHalf::Left);
        DrawSquareBracket(dc, end, bracketTop, mark, box.H, eHalf::Right);
    }
    drawInner(x + mark);
    return end + mark;
}

int drawFactor(DrawingContext& dc, const FormulaNode& factor, int x, int top, int axisOffset) {
    const MyName& box = *factor.name;
    // Resolved once here, because DrawConstruct must not be handed the 0 that means "own B".
    const int c = axisOffset != 0 ? axisOffset : box.B;
    const int axisY = top + c;
    const FormulaNode* first = factor.First();
    if (first == nullptr) return x;
    if (isGroup(*first)) return drawGroup(dc, factor, x, axisY);
    if (first->Is("Symbol") && first->Next() != nullptr) {
        dc.UseSymbolFace();
        dc.DrawAxisText(x, axisY - box.B, box.B, box.X, first->Next()->Text(), box.S);
        dc.UseTextFace();
    } else if (isOutlineLetter(*first)) {
        DrawOutlineLetter(dc, first->Text(), x, axisY - box.B, box.W, box.H);
    } else if (first->Is("StriH") || first->Is("rStriH")) {
        MarkPen pen(dc, first->Is("rStriH") ? kRed : kBlack);
        dc.Target().MoveTo(x + box.W, axisY - box.H / 2);
        dc.Target().LineTo(x + 3, axisY + box.H / 2);
        // A second stroke, one pixel left and one up, thickens the first.
        dc.Target().MoveTo(x + box.W - 1, axisY - box.H / 2 - 1);
        dc.Target().LineTo(x + 2, axisY + box.H / 2 - 1);
    } else if (first->Is("kvadraT")) {
        MarkPen blue(dc, kBlue);
        // The bottom is the top plus H, not axis + H / 2, so an odd height keeps its last row: H 7
        // runs from axis - 3 to axis + 4.
        dc.Target().Rectangle(x, axisY - box.H / 2, x + box.W, axisY - box.H / 2 + box.H);
    } else if (IsConstruct(*first)) {
        return DrawConstruct(dc, factor, x, top, c);
    } else {
        if (first->Text().empty()) return x;
        dc.DrawAxisText(x, axisY - box.B, box.B, box.X, first->Text(), box.S);
    }
    return x + box.W;
}

}  // namespace

// Must run before Draw, which reads the boxes and sizes stored here. A node other than "E" is left
// untouched.
void LayoutExpression(DrawingContext& dc, FormulaNode& node, int size) {
    if (!node.Is("E")) return;
    MyName& box = *node.name;
    FormulaNode* term = node.First();
    if (term == nullptr) return setBox(box, 0, 0, 0, size);
    layoutTerm(dc, *term, size);
    int W = term->name->W, H = term->name->H, B = term->name->B;
    for (FormulaNode* op = term->Next(); op != nullptr; op = term != nullptr ? term->Next() : nullptr) {
        layoutOperator(dc, *op, size);
        const MyName& sign = *op->name;
        term = op->Next();
        const MyName empty("");
        if (term != nullptr) layoutTerm(dc, *term, size);
        const MyName& t = term != nullptr ? *term->name : empty;
        W += t.W + sign.W;
        // A sign counts towards the height just when it is higher than both the run so far and the
        // next term; its box then replaces theirs. A sign 12 high between terms 8 high gives H 12,
        // but beside one 20 high it is ignored.
        if (H < sign.H && t.H < sign.H) {
            B = sign.B;
            H = sign.H;
        } else {
            joinOnAxis(B, H, t);
        }
    }
    setBox(box, W, H, B, size);
}

// Nodes of other kinds, such as operators and keywords, draw nothing and leave x unchanged; their
// parents draw them.
int Draw(DrawingContext& dc, const FormulaNode& node, int x, int top, int axisOffset) {
    if (node.Is("E")) return drawExpression(dc, node, x, top, axisOffset);
    if (node.Is("T")) return drawTerm(dc, node, x, top, axisOffset);
    if (node.Is("D")) return drawFactor(dc, node, x, top, axisOffset);
    return x;
}

int DrawOnAxis(DrawingContext& dc, const FormulaNode& node, int x, int axisY) {
    // For an expression with B 0 the offset reads as "own B", which is the same 0, so the axis
    // stays at axisY.
    return Draw(dc, node, x, axisY - node.name->B, node.name->B);
}

}  // namespace glyphet
