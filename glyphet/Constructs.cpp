// The keyword table and the constructs that fit in a few lines each: roots, indices,
// functions, signs after or before a part, bars, frames and the logic marks.

#include <algorithm>
#include <cassert>

#include "glyphet/ConstructParts.h"
#include "glyphet/Marks.h"

namespace glyphet {

// Keywords are looked up in a table that pairs a layout function with a drawing function. Layout
// handles the arguments first, because the factor's box is worked out from theirs, and stores
// width, height, axis offset and size in the factor. Drawing reads those boxes, takes `top + c` as
// the axis line and answers the x after the construct, so it relies on an earlier layout and on
// both functions using the same gaps. Arguments are the "E" nodes between the brackets after the
// keyword, and a missing one takes no room.
Arguments::Arguments(const FormulaNode& factor) {
    const FormulaNode* keyword = factor.First();
    const FormulaNode* open = keyword != nullptr ? keyword->Next() : nullptr;
    if (open == nullptr || !open->Is("(")) return;
    for (FormulaNode* p = open->Next(); p != nullptr && !p->Is(")"); p = p->Next())
        if (p->Is("E")) list_.push_back(p);
}

const MyName& BoxOf(const FormulaNode* argument) {
    // One shared box serves every absent argument, so callers can hold the reference and do
    // arithmetic on it without a null test.
    static const MyName empty("");
    return argument != nullptr ? *argument->name : empty;
}

void LayoutArgument(DrawingContext& dc, FormulaNode* argument, int size) {
    if (argument != nullptr) LayoutExpression(dc, *argument, size);
}

int DrawArgument(DrawingContext& dc, const FormulaNode* argument, int x, int top) {
    return argument != nullptr ? Draw(dc, *argument, x, top, 0) : x;
}

int DrawArgumentOnAxis(DrawingContext& dc, const FormulaNode* argument, int x, int axisY) {
    return argument != nullptr ? DrawOnAxis(dc, *argument, x, axisY) : x;
}

const std::string& FirstText(const FormulaNode* argument) {
    static const std::string none;
    // Goes down from expression to term to factor to its first node, and ends with the empty text
    // when a level is missing.
    const FormulaNode* term = argument != nullptr ? argument->First() : nullptr;
    const FormulaNode* factor = term != nullptr ? term->First() : nullptr;
    const FormulaNode* first = factor != nullptr ? factor->First() : nullptr;
    return first != nullptr ? first->Text() : none;
}

bool IsEmptyArgument(const FormulaNode* argument) {
    const std::string& text = FirstText(argument);
    return text.empty() || text == "null";
}

int NumberOf(const FormulaNode* argument, int low, int high) {
    const std::string& text = FirstText(argument);
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
    long long value = 0;
    // Stops once the value passes `high`, which keeps long digit strings from overflowing and
    // leaves the rest to the clamp. With a range of 0 to 255, "300" becomes 255, "-5" becomes 0
    // and "12a" becomes 12.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value <= high; ++i) value = value * 10 + (text[i] - '0');
    return static_cast<int>(std::clamp<long long>(negative ? -value : value, low, high));
}

void SetBox(MyName& box, int W, int H, int B, int size) {
    box.W = W;
    box.H = H;
    box.B = B;
    // Drawing takes its size from here, so the stored value has to be the one used for the layout.
    box.S = size;
}

namespace {

// The subscript's top: half of it below the base when it is the smaller, else at the axis.
int subscriptTop(int axisY, const MyName& base, const MyName& index) {
    // For a base 16 high and an index of 10 the top lies 3 under the axis and the index ends at
    // 13; an index of 20 starts at the axis and ends at 20.
    return index.H < base.H ? axisY + base.H / 2 - index.H / 2 : axisY;
}

// The height of a base with a subscript hanging from its middle.
int heightWithSubscript(const MyName& base, const MyName& index) {
    // Must agree with subscriptTop, counted from a base top half its height above the axis: 16 and
    // 10 give 21, which is 8 above and 13 below.
    return index.H < base.H ? base.H + index.H / 2 : index.H + base.H / 2;
}

// --- roots

void layoutSqrt(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    const MyName& a = BoxOf(args[0]);
    // The width uses the slopes of a height Grown(3, size) above the radicand's, while drawSqrt
    // places the argument by the slopes of the radicand's own height.
    const sSlopes s = RadicalSlopes(a.H + Grown(3, size));
    const int room = Grown(4, size);  // between the bar and the radicand
    SetBox(*factor.name, a.W + s.s1 + s.s2 + room, a.H + room, a.H / 2 + room / 2, size);
}

int drawSqrt(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& box = *factor.name;
    const MyName& a = BoxOf(args[0]);
    const int boxTop = top + c - box.B;
    DrawRadical(dc, x, boxTop, box.W, box.H, a.H, box.S);
    const sSlopes s = RadicalSlopes(a.H);
    // The radicand stands on the box's bottom edge, which leaves the whole room under the bar.
    DrawArgument(dc, args[0], x + s.s1 + s.s2, boxTop + box.H - a.H);
    return x + box.W;
}

void layoutNthRoot(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    LayoutArgument(dc, args[1], SmallSize(size));
    const MyName& a = BoxOf(args[0]);
    const MyName& n = BoxOf(args[1]);
    const sSlopes s = RadicalSlopes(a.H + Grown(3, size));
    const int room = Grown(4, size);
    // k is how far the radical rises above the axis. The degree stands on the axis at the left, so
    // only what exceeds k in width or height enlarges the box: with a.H 16, room 4 and a degree 14
    // wide and 12 high, k is 10, the width gains 4, the height becomes 22 and B 12.
    const int k = (a.H + room) / 2;
    const int W = a.W + s.s1 + s.s2 + room + (k < n.W ? n.W - k : 0);
    if (k < n.H)
        SetBox(*factor.name, W, a.H + n.H + room - k, n.H, size);
    else
        SetBox(*factor.name, W, a.H + room, (a.H + room) / 2, size);
}

int drawNthRoot(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& a = BoxOf(args[0]);
    const MyName& n = BoxOf(args[1]);
    const int size = factor.name->S, room = Grown(4, size);
    const int axisY = top + c;
    DrawArgument(dc, args[1], x, axisY - n.H);
    const int k = (a.H + room) / 2;
    const int left = x + (k < n.W ? n.W - k : 0);
    const sSlopes layoutSlopes = RadicalSlopes(a.H + Grown(3, size));
    const int radicalTop = axisY - k;
    DrawRadical(dc, left, radicalTop, a.W + layoutSlopes.s1 + layoutSlopes.s2 + room / 2, a.H + room, a.H, size);
    const sSlopes s = RadicalSlopes(a.H);
    DrawArgument(dc, args[0], left + s.s1 + s.s2, radicalTop + room);
    return x + factor.name->W;
}

// --- indices

void layoutSubscript(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    LayoutArgument(dc, args[1], SmallSize(size));
    const MyName& a = BoxOf(args[0]);
    const MyName& b = BoxOf(args[1]);
    SetBox(*factor.name, a.W + b.W, heightWithSubscript(a, b), a.H / 2, size);
}

int drawSubscript(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& a = BoxOf(args[0]);
    const int axisY = top + c;
    // B is half the base's height here, so the base is centred on the axis whatever its own B is.
    DrawArgument(dc, args[0], x, axisY - factor.name->B);
    DrawArgument(dc, args[1], x + a.W, subscriptTop(axisY, a, BoxOf(args[1])));
    return x + factor.name->W;
}

void layoutSuperscript(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    LayoutArgument(dc, args[1], PowerSize(size));
    const MyName& a = BoxOf(args[0]);
    const MyName& b = BoxOf(args[1]);
    // A power lower than a.B straddles the base's top edge: a base of 16 with B 8 and a power of 6
    // give H 19 and B 11. A taller one stands on the axis, so a power of 12 gives H 20 and B 12.
    if (b.H < a.B)
        SetBox(*factor.name, a.W + b.W, a.H + b.H / 2, a.B + b.H / 2, size);
    else
        SetBox(*factor.name, a.W + b.W, a.H - a.B + b.H, b.H, size);
}

int drawSuperscript(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& a = BoxOf(args[0]);
    const int boxTop = top + c - factor.name->B;
    // The base's axis on the construct's: its top lowered by b.H / 2 under a small power.
    DrawArgument(dc, args[0], x, boxTop + factor.name->B - a.B);
    DrawArgument(dc, args[1], x + a.W + Grown(1, factor.name->S), boxTop);
    return x + factor.name->W;
}

void layoutBothIndices(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    LayoutArgument(dc, args[1], SmallSize(size));
    LayoutArgument(dc, args[2], SmallSize(size));
    const MyName& a = BoxOf(args[0]);
    const MyName& b = BoxOf(args[1]);
    const MyName& sup = BoxOf(args[2]);
    // The subscript's part is the same as for a lone subscript; the power then adds to the top
    // only. A base of 16 and two indices of 10 give 21 + 5 = 26 with B 13, and a power of 20 over
    // the same base and subscript gives 33 with B 20.
    int H = heightWithSubscript(a, b), B;
    if (sup.H < a.H) {
        H += sup.H / 2;
        B = a.H / 2 + sup.H / 2;
    } else {
        H += sup.H - a.H / 2;
        B = sup.H;
    }
    SetBox(*factor.name, a.W + std::max(b.W, sup.W) + Grown(2, size), H, B, size);
}

int drawBothIndices(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& a = BoxOf(args[0]);
    const MyName& sup = BoxOf(args[2]);
    const int axisY = top + c;
    const int after = DrawArgumentOnAxis(dc, args[0], x, axisY);
    DrawArgument(dc, args[1], after, subscriptTop(axisY, a, BoxOf(args[1])));
    // Both branches equal `axisY - B` of the layout, so the power starts at the top of the box.
    DrawArgument(dc, args[2], after, sup.H < a.H ? axisY - (a.H / 2 + sup.H / 2) : axisY - sup.H);
    return x + factor.name->W;
}

// --- parts side by side on the axis

// The union of two parts on one axis.
void setSideBySide(MyName& box, const MyName& a, const MyName& b, int W, int size) {
    // The heights above and below the axis are taken separately: H 16 with B 8 beside H 30 with B
    // 20 gives B 20 and H 30. The width comes from the caller, which adds its own signs.
    const int B = std::max(a.B, b.B);
    SetBox(box, W, B + std::max(a.H - a.B, b.H - b.B), B, size);
}

// Widens `box` vertically to hold `part` on the same axis.
void joinParts(MyName& box, const MyName& part) {
    // Has to be read before box.B changes, or the old height would be split at the new axis.
    const int below = std::max(box.H - box.B, part.H - part.B);
    box.B = std::max(box.B, part.B);
    box.H = box.B + below;
}

// The round brackets of "func" are at least as tall as the ink of "(", like a group's, so
// that a short argument is not squeezed between two dots.
MyName funcBrackets(DrawingContext& dc, const MyName& b, int size) {
    MyName brackets("(");
    // Layout and drawing both come through here, so the brackets get the same box in both passes;
    // a taller argument passes on its own height and axis.
    const int h = dc.Measure("(", size).H;
    if (b.H < h)
        SetBox(brackets, 2 * Grown(5, size), h, h / 2, size);
    else
        SetBox(brackets, 2 * Grown(5, size), b.H, b.B, size);
    return brackets;
}

void layoutFunc(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    LayoutArgument(dc, args[1], size);
    const MyName& a = BoxOf(args[0]);
    const MyName& b = BoxOf(args[1]);
    MyName& box = *factor.name;
    const MyName brackets = funcBrackets(dc, b, size);
    setSideBySide(box, a, b, a.W + b.W + brackets.W, size);
    // The brackets can be taller than both parts, and setSideBySide has not seen them.
    joinParts(box, brackets);
}

int drawFunc(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName brackets = funcBrackets(dc, BoxOf(args[1]), factor.name->S);
    const int axisY = top + c;
    const int open = DrawArgumentOnAxis(dc, args[0], x, axisY);
    // brackets.W covers the pair, so half of it is one bracket and the offset of the argument.
    const int bracketTop = axisY - brackets.B, mark = brackets.W / 2;
    DrawRoundBracket(dc, open, bracketTop, mark, brackets.H, eHalf::Left);
    const int close = DrawArgumentOnAxis(dc, args[1], open + mark, axisY);
    DrawRoundBracket(dc, close - mark, bracketTop, mark, brackets.H, eHalf::Right);
    return x + factor.name->W;
}

void layoutEquation(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    LayoutArgument(dc, args[1], size);
    const MyName& a = BoxOf(args[0]);
    const MyName& b = BoxOf(args[1]);
    setSideBySide(*factor.name, a, b, a.W + b.W + dc.Measure("=", size).W, size);
}

int drawEquation(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const int axisY = top + c;
    const int sign = DrawArgumentOnAxis(dc, args[0], x, axisY);
    const sInk eq = dc.Measure("=", factor.name->S);
    dc.DrawAxisText(sign, axisY - eq.B, eq.B, eq.X, "=", factor.name->S);
    DrawArgumentOnAxis(dc, args[1], sign + eq.W, axisY);
    return x + factor.name->W;
}

void layoutFactorial(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    const MyName& a = BoxOf(args[0]);
    const sInk mark = dc.Measure("!", size);
    // The argument keeps its axis; a taller mark only extends the box downwards.
    SetBox(*factor.name, a.W + mark.W, std::max(a.H, mark.H), a.B, size);
}

int drawFactorial(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const int axisY = top + c;
    const int after = DrawArgumentOnAxis(dc, args[0], x, axisY);
    const sInk mark = dc.Measure("!", factor.name->S);
    dc.DrawAxisText(after, axisY - mark.B, mark.B, mark.X, "!", factor.name->S);
    return x + factor.name->W;
}

void layoutPlusMinus(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    const MyName& a = BoxOf(args[0]);
    // The sign's box goes into the keyword node, where drawPlusMinus finds it; the table row keeps
    // LayoutConstruct from overwriting it.
    MyName& sign = *factor.First()->name;
    dc.UseSymbolFace();
    const sInk ink = dc.Measure("\xB1", size);
    // Back to the text face before anything else is measured or drawn.
    dc.UseTextFace();
    SetBox(sign, ink.W, ink.H, ink.B, size);
    SetBox(*factor.name, a.W + ink.W, a.H, a.B, size);
}

int drawPlusMinus(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& sign = *factor.First()->name;
    const int axisY = top + c;
    const int signTop = axisY - sign.B;
    // Half the length of a stroke. A sign 14 wide gives 5: the plus spans x + 1 to x + 11 and
    // crosses at signTop + 8, and the bar under it lies at signTop + 15.
    const int d = (sign.W / 2 * 2) / 2 - 2;
    cDeviceContext& t = dc.Target();
    t.MoveTo(x + 1, signTop + d + 3);
    t.LineTo(x + 2 * d + 1, signTop + d + 3);
    t.MoveTo(x + d + 1, signTop + 3);
    t.LineTo(x + d + 1, signTop + 2 * d + 3);
    t.MoveTo(x + 1, signTop + 2 * d + 5);
    t.LineTo(x + 2 * d + 1, signTop + 2 * d + 5);
    DrawArgumentOnAxis(dc, args[0], x + sign.W, axisY);
    return x + factor.name->W;
}

// --- bars and frames

void layoutOverline(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    const MyName& a = BoxOf(args[0]);
    // Adding the same room to H and B moves the axis down with the argument, so it still lines up
    // with its neighbours.
    SetBox(*factor.name, a.W, a.H + Grown(4, size), a.B + Grown(4, size), size);
}

int drawOverline(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const int boxTop = top + c - factor.name->B;
    dc.Target().MoveTo(x, boxTop);
    dc.Target().LineTo(x + factor.name->W, boxTop);
    DrawArgument(dc, args[0], x, boxTop + Grown(4, factor.name->S));
    return x + factor.name->W;
}

void layoutUnderline(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    const MyName& a = BoxOf(args[0]);
    SetBox(*factor.name, a.W, a.H + Grown(5, size), a.H / 2, size);
}

int drawUnderline(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const int axisY = top + c;
    DrawArgumentOnAxis(dc, args[0], x, axisY);
    // At size 16 the line under an argument 16 high lies 8 + 2 below the axis, inside the 13 that
    // the box leaves there.
    const int y = axisY + factor.name->B + Grown(2, factor.name->S);
    dc.Target().MoveTo(x, y);
    dc.Target().LineTo(x + BoxOf(args[0]).W, y);
    return x + factor.name->W;
}

void layoutFrame(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    const MyName& a = BoxOf(args[0]);
    const int room = Grown(4, size);
    // Half of the room goes on each side: at size 16 an argument of 30 by 16 gets a box of 34 by
    // 20 and sits 2 in from its left and top.
    SetBox(*factor.name, a.W + room, a.H + room, (a.H + room) / 2, size);
}

void drawRedFrame(DrawingContext& dc, const FormulaNode& factor, int x, int axisY) {
    const MyName& box = *factor.name;
    MarkPen red(dc, kRed);
    dc.Target().Rectangle(x, axisY - box.H / 2, x + box.W, axisY - box.H / 2 + box.H);
}

int drawFramed(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    drawRedFrame(dc, factor, x, top + c);
    const int inset = Grown(4, factor.name->S) / 2;
    DrawArgument(dc, Arguments(factor)[0], x + inset, top + c - factor.name->B + inset);
    return x + factor.name->W;
}

// The argument is laid out for its measurements but left undrawn, which gives a blank frame of its
// size.
int drawEmptyFrame(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    drawRedFrame(dc, factor, x, top + c);
    return x + factor.name->W;
}

// --- marks between two parts

void layoutBarIndex(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    LayoutArgument(dc, args[1], SmallSize(size));
    const MyName& a = BoxOf(args[0]);
    const MyName& b = BoxOf(args[1]);
    // The 5 pixels hold the bar, 2 after the base, and the gap before the index.
    SetBox(*factor.name, a.W + b.W + 5, heightWithSubscript(a, b), a.H / 2, size);
}

int drawBarIndex(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& a = BoxOf(args[0]);
    const MyName& b = BoxOf(args[1]);
    const int axisY = top + c;
    const int boxTop = axisY - factor.name->B;
    DrawArgumentOnAxis(dc, args[0], x, axisY);
    dc.Target().MoveTo(x + a.W + 2, boxTop);
    dc.Target().LineTo(x + a.W + 2, boxTop + a.H + b.H / 2);
    DrawArgument(dc, args[1], x + a.W + 5, subscriptTop(axisY, a, b));
    return x + factor.name->W;
}

void layoutIMark(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    LayoutArgument(dc, args[1], SmallSize(size));
    const MyName& a = BoxOf(args[0]);
    const MyName& b = BoxOf(args[1]);
    // The mark takes 2 pixels of gap and 6 of width, so beside a narrow index 9 pixels are kept
    // for it; from 7 on, the index's own width is used.
    SetBox(*factor.name, b.W < 7 ? a.W + 9 : a.W + b.W, a.H + b.H, a.H / 2, size);
}

int drawIMark(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& a = BoxOf(args[0]);
    const MyName& b = BoxOf(args[1]);
    const int axisY = top + c;
    const int boxTop = axisY - factor.name->B;
    DrawArgument(dc, args[0], x, boxTop);
    const int mark = x + a.W + 2;
    cDeviceContext& t = dc.Target();
    t.MoveTo(mark, boxTop);
    t.LineTo(mark + 6, boxTop);
    t.MoveTo(mark + 3, boxTop);
    t.LineTo(mark + 3, boxTop + a.H);
    t.MoveTo(mark, boxTop + a.H);
    t.LineTo(mark + 6, boxTop + a.H);
    // A narrow index is centred under the stem at mark + 3: one 4 wide starts at mark + 1.
    DrawArgument(dc, args[1], b.W < 7 ? mark + 3 - b.W / 2 : x + a.W, boxTop + a.H + 2);
    return x + factor.name->W;
}

void layoutBowTie(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    LayoutArgument(dc, args[1], SmallSize(size));
    LayoutArgument(dc, args[2], size);
    const MyName& a = BoxOf(args[0]);
    const MyName& b = BoxOf(args[1]);
    const MyName& after = BoxOf(args[2]);
    // The third part is drawn after the mark, so the width holds it.
    SetBox(*factor.name, a.W + 42 + after.W, a.H + b.H, (a.H + b.H) / 2, size);
}

int drawBowTie(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& a = BoxOf(args[0]);
    const MyName& b = BoxOf(args[1]);
    const int axisY = top + c;
    const int boxTop = axisY - factor.name->B;
    DrawArgument(dc, args[0], x, boxTop);
    const int mark = x + a.W + 2, bottom = boxTop + a.H, middle = boxTop + a.H / 2;
    cDeviceContext& t = dc.Target();
    t.Polyline({{mark, boxTop}, {mark + 18, middle}, {mark, bottom}});
    // The two halves are 18 wide with 4 between their points, 40 in all; with the gap of 2 before
    // them this makes the 42 of the width.
    t.Polyline({{mark + 40, boxTop}, {mark + 22, middle}, {mark + 40, bottom}});
    DrawArgument(dc, args[1], x + a.W + 20 - b.W / 2, bottom + 2);
    // Lines up with the first part's axis, not with the construct's, which also counts the index's
    // height.
    DrawArgumentOnAxis(dc, args[2], x + a.W + 42, boxTop + a.B);
    return x + factor.name->W;
}

void layoutNot(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    const MyName& a = BoxOf(args[0]);
    SetBox(*factor.name, a.W + 12, a.H, a.H / 2, size);
}

int drawNot(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& a = BoxOf(args[0]);
    const int y = top + c / 2;
    // The hook is 10 wide and the argument starts at 11, within the 12 added to the width.
    dc.Target().Polyline({{x, y}, {x + 10, y}, {x + 10, y + a.H / 3}});
    DrawArgumentOnAxis(dc, args[0], x + 11, top + c);
    return x + factor.name->W;
}

void layoutLogic(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    LayoutArgument(dc, args[0], size);
    LayoutArgument(dc, args[1], size);
    const MyName& a = BoxOf(args[0]);
    // The 12 pixels are one before the mark, the 10 of the mark and one after the second part.
    // Height and axis come from the first part alone.
    SetBox(*factor.name, a.W + BoxOf(args[1]).W + 12, a.H, a.H / 2, size);
}

int drawLogic(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    const MyName& a = BoxOf(args[0]);
    const int axisY = top + c;
    const int mark = DrawArgumentOnAxis(dc, args[0], x, axisY) + 1;
    const int high = axisY - a.H / 3, low = axisY + a.H / 3;
    cDeviceContext& t = dc.Target();
    const FormulaNode& keyword = *factor.First();
    if (keyword.Is("#Or")) {
        t.Polyline({{mark, high}, {mark + 5, low}, {mark + 10, high}});
    } else if (keyword.Is("#And")) {
        t.Polyline({{mark, low}, {mark + 5, high}, {mark + 10, low}});
    } else {
        // Any other keyword, in the table only "#Next", gets an upright with a stroke to the right
        // at the axis.
        t.Polyline({{mark, high}, {mark, low}});
        t.Polyline({{mark, axisY}, {mark + 10, axisY}});
    }
    DrawArgumentOnAxis(dc, args[1], x + a.W + 11, axisY);
    return x + factor.name->W;
}

// --- colour

void layoutColour(DrawingContext& dc, FormulaNode& factor, int size) {
    Arguments args(factor);
    // Only the first argument takes up room; the other three are numbers that are read when
    // drawing and are not laid out.
    LayoutArgument(dc, args[0], size);
    const MyName& a = BoxOf(args[0]);
    SetBox(*factor.name, a.W, a.H, a.B, size);
}

int drawColour(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    Arguments args(factor);
    // A missing component reads as 0 and one above 255 as 255.
    const COLORREF colour = rgbColour(NumberOf(args[1], 0, 255), NumberOf(args[2], 0, 255), NumberOf(args[3], 0, 255));
    cDeviceContext& t = dc.Target();
    // Only the colours change; pen width and the brush's hollow flag are carried over. The three
    // old values go back after the argument, so colours nest and later factors keep theirs.
    const sLogPen pen = t.SelectPen({t.pen().width, colour});
    const sLogBrush brush = t.SelectBrush({t.brush().hollow, colour});
    const COLORREF text = t.SetTextColor(colour);
    DrawArgumentOnAxis(dc, args[0], x, top + c);
    t.SelectPen(pen);
    t.SelectBrush(brush);
    t.SetTextColor(text);
    return x + factor.name->W;
}

// --- the arrowed name "#", name

void layoutArrowed(DrawingContext& dc, FormulaNode& factor, int size) {
    // This construct has no brackets: the name is the node right after the keyword, and without
    // one an empty text is measured.
    const FormulaNode* name = factor.First()->Next();
    const sSize extent = dc.TextExtent(name != nullptr ? name->Text() : "", size);
    // A name cell 20 high gives H 31 and B 21, so 10 of the cell lie on each side of the axis.
    SetBox(*factor.name, extent.cx, extent.cy + 11, extent.cy / 2 + 11, size);
}

int drawArrowed(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    const FormulaNode* name = factor.First()->Next();
    const MyName& box = *factor.name;
    const int axisY = top + c, boxTop = axisY - box.B;
    // The name's character cell is centred on the axis under the arrow's 11 pixels.
    if (name != nullptr) dc.DrawCellText(x, axisY - (box.H - 11) / 2, name->Text(), box.S);
    cDeviceContext& t = dc.Target();
    const int tip = x + box.W;
    t.Polyline({{x, boxTop + 5}, {tip, boxTop + 5}});
    t.Polyline({{tip - 5, boxTop}, {tip, boxTop + 5}, {tip - 5, boxTop + 10}});
    return x + box.W;
}

struct sConstruct {
    const char* keyword;
    void (*layout)(DrawingContext&, FormulaNode&, int);
    int (*draw)(DrawingContext&, const FormulaNode&, int, int, int);
    bool ownKeywordBox;  // the keyword node gets a box of its own, not the factor's
};

// Both functions of a row work from the same box, so they change together. A keyword becomes a
// construct only by having a row here, and some rows share a layout, such as "#rect" and "#recs",
// which differ just in what is drawn.
constexpr sConstruct kConstructs[] = {
    {"sqrt", layoutSqrt, drawSqrt, false},
    {"nsqrt", layoutNthRoot, drawNthRoot, false},
    {"#l", layoutSubscript, drawSubscript, false},
    {"#v", layoutSuperscript, drawSuperscript, false},
    {"#2", layoutBothIndices, drawBothIndices, false},
    {"sum", LayoutSum, DrawSum, false},
    {"intgr", LayoutIntegral, DrawIntegral, false},
    {"#i", LayoutStacked, DrawStacked, false},
    {"func", layoutFunc, drawFunc, false},
    {"equel", layoutEquation, drawEquation, false},
    {"fuct", layoutFactorial, drawFactorial, false},
    {"#minpl", layoutPlusMinus, drawPlusMinus, true},
    {"!", layoutOverline, drawOverline, false},
    {"#Under", layoutUnderline, drawUnderline, false},
    {"matr", LayoutIndexedMatrix, DrawIndexedMatrix, false},
    {"opr", LayoutIndexedMatrix, DrawIndexedMatrix, false},
    {"matE", LayoutEntryMatrix, DrawEntryMatrix, false},
    {"#{", LayoutBracedStack, DrawBracedStack, true},
    {"#}", LayoutBracedStack, DrawBracedStack, true},
    {"#rect", layoutFrame, drawFramed, false},
    {"#recs", layoutFrame, drawEmptyFrame, false},
    {"#cher", layoutBarIndex, drawBarIndex, false},
    {"#che2", layoutIMark, drawIMark, false},
    {"#bm2", layoutBowTie, drawBowTie, false},
    {"#Not", layoutNot, drawNot, false},
    {"#Or", layoutLogic, drawLogic, false},
    {"#And", layoutLogic, drawLogic, false},
    {"#Next", layoutLogic, drawLogic, false},
    {"color", layoutColour, drawColour, false},
    {"#", layoutArrowed, drawArrowed, false},
};

const sConstruct* constructOf(const FormulaNode& keyword) {
    for (const sConstruct& construct : kConstructs)
        if (keyword.Is(construct.keyword)) return &construct;
    return nullptr;
}

}  // namespace

bool IsConstruct(const FormulaNode& keyword) { return constructOf(keyword) != nullptr; }

void LayoutConstruct(DrawingContext& dc, FormulaNode& factor, int size) {
    const sConstruct* construct = constructOf(*factor.First());
    // The caller has to pass a factor whose first node IsConstruct accepts; the assertion tests
    // this only in builds without NDEBUG.
    assert(construct != nullptr);
    construct->layout(dc, factor, size);
    if (!construct->ownKeywordBox) {
        // Runs after the layout call, since it copies the box that this call has just set in the
        // factor.
        MyName& keyword = *factor.First()->name;
        SetBox(keyword, factor.name->W, factor.name->H, factor.name->B, size);
    }
}

int DrawConstruct(DrawingContext& dc, const FormulaNode& factor, int x, int top, int axisOffset) {
    const sConstruct* construct = constructOf(*factor.First());
    assert(construct != nullptr);
    return construct->draw(dc, factor, x, top, axisOffset);
}

}  // namespace glyphet
