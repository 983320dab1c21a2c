// Sums and integrals with optional limits, and a body with parts stacked under and over it.
// The first argument is the body, the second the lower (or under) part, the third the upper
// (or over) one; an empty part is left out.

#include <algorithm>

#include "glyphet/ConstructParts.h"

namespace glyphet {

namespace {

// Layout and drawing split the factor with the same helper, which turns empty limits into nulls,
// so both passes skip the same parts. The layout functions first lay out the parts, since their
// boxes feed the factor's own, then store that box and the size. The drawing functions work out
// the sign again at the stored size and compute the same column, so they must run after layout,
// and a change to a column has to serve both. A sign straddles the axis at `top + c` with the body
// beside it; a stacked body sits between its parts.
struct sParts {
    FormulaNode* body;
    FormulaNode* lower;
    FormulaNode* upper;
};

sParts partsOf(const FormulaNode& factor) {
    Arguments args(factor);
    return {args[0], IsEmptyArgument(args[1]) ? nullptr : args[1], IsEmptyArgument(args[2]) ? nullptr : args[2]};
}

sParts layoutParts(DrawingContext& dc, FormulaNode& factor, int size) {
    const sParts parts = partsOf(factor);
    LayoutArgument(dc, parts.body, size);
    LayoutArgument(dc, parts.lower, LimitSize(size));
    LayoutArgument(dc, parts.upper, LimitSize(size));
    return parts;
}

// The box of a sign with limits over and under it in a column `column` wide, followed by
// the body on the axis.
void setSignBox(MyName& box, const sParts& parts, int column, int signH, int signB, int size) {
    const MyName& body = BoxOf(parts.body);
    const MyName& lower = BoxOf(parts.lower);
    const MyName& upper = BoxOf(parts.upper);
    // With a sign of 30 around an axis at 15, limits 10 high and a body 16 high with its axis at
    // 8, B is 25, the part below is 25 and the box is 50 high.
    const int B = std::max(upper.H + signB, body.B);
    SetBox(box, column + body.W, B + std::max(signH + lower.H - signB, body.H - body.B), B, size);
}

int sumColumn(const sParts& parts, const sInk& sign) {
    return std::max({BoxOf(parts.upper).W, sign.W, BoxOf(parts.lower).W});
}

// The integral sign's box at a size: 20 by 30 pixels with its axis in the middle, grown
// above size 18. The curve spans three quarters of the width.
struct sIntegralSign {
    explicit sIntegralSign(int size) : W(Grown(20, size)), H(Grown(30, size)), B(H / 2), curve(W * 3 / 4) {}
    // Members initialise in this order, and B needs H just as `curve` needs W, so keep it. At size
    // 16 they are 20, 30, 15 and 15.
    int W, H, B, curve;
};

int integralColumn(const sParts& parts, const sIntegralSign& sign) {
    const int lowerW = BoxOf(parts.lower).W;
    int column = BoxOf(parts.upper).W;
    // For a sign 20 wide, limits of 12 above and 10 below give 6 + 10 + 5 = 21, a lower limit of
    // 30 with 8 above takes 30, and an upper one of 40 with 20 below takes 40.
    if (sign.W / 2 + lowerW / 2 >= column)
        column = sign.W / 2 + column / 2 < lowerW ? lowerW : column / 2 + sign.W / 2 + lowerW / 2;
    return column;
}

}  // namespace

void LayoutSum(DrawingContext& dc, FormulaNode& factor, int size) {
    const sParts parts = layoutParts(dc, factor, size);
    const sInk sign = dc.Measure("S", size);
    setSignBox(*factor.name, parts, sumColumn(parts, sign), sign.H, sign.H / 2, size);
}

int DrawSum(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    const sParts parts = partsOf(factor);
    const sInk sign = dc.Measure("S", factor.name->S);
    const int column = sumColumn(parts, sign);
    const int axisY = top + c;
    const int w = sign.W, h = sign.H, serif = Grown(3, factor.name->S);
    // Half the sign's height goes above the axis, matching the `sign.H / 2` that layout gives to
    // setSignBox.
    const int left = x + (column - w) / 2, signTop = axisY - h / 2;
    dc.Target().Polyline({{left + w, signTop + serif},
                          {left + w, signTop},
                          {left, signTop},
                          {left + w / 2, signTop + h / 2},
                          {left, signTop + h},
                          {left + w, signTop + h},
                          {left + w, signTop + h - serif}});
    const MyName& lower = BoxOf(parts.lower);
    const MyName& upper = BoxOf(parts.upper);
    DrawArgument(dc, parts.lower, x + (column - lower.W) / 2, signTop + h);
    DrawArgument(dc, parts.upper, x + (column - upper.W) / 2, signTop - upper.H);
    DrawArgumentOnAxis(dc, parts.body, x + column, axisY);
    return x + factor.name->W;
}

void LayoutIntegral(DrawingContext& dc, FormulaNode& factor, int size) {
    const sParts parts = layoutParts(dc, factor, size);
    const sIntegralSign sign(size);
    setSignBox(*factor.name, parts, integralColumn(parts, sign), sign.H, sign.B, size);
}

int DrawIntegral(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    const sParts parts = partsOf(factor);
    const sIntegralSign sign(factor.name->S);
    const int column = integralColumn(parts, sign);
    const int axisY = top + c;
    const MyName& lower = BoxOf(parts.lower);
    const MyName& upper = BoxOf(parts.upper);
    int signLeft = x;
    if (parts.upper != nullptr) {
        DrawArgument(dc, parts.upper, x + column - upper.W, axisY - factor.name->B);
        // Puts the upper end of the curve under the middle of the upper limit, which is flush
        // right in the column.
        signLeft = x + column - upper.W / 2 - sign.curve;
        DrawArgument(dc, parts.lower, std::max(x, x + column - (upper.W + sign.W) / 2 - lower.W / 2), axisY + sign.B);
    } else if (parts.lower != nullptr) {
        DrawArgument(dc, parts.lower, x, axisY + sign.B);
        signLeft = x + lower.W / 2 - sign.W / 4;
    }
    // A narrow limit would put the sign left of the box.
    signLeft = std::max(signLeft, x);
    {
        MarkPen black(dc, kBlack);
        const int signTop = axisY - sign.B;
        // The two control points lie on opposite sides, which bends the line into an S from top
        // right to bottom left.
        dc.Target().PolyBezier({{signLeft + sign.curve, signTop},
                                {signLeft, signTop},
                                {signLeft + sign.curve, signTop + sign.H},
                                {signLeft, signTop + sign.H}});
    }
    DrawArgumentOnAxis(dc, parts.body, x + column, axisY);
    return x + factor.name->W;
}

void LayoutStacked(DrawingContext& dc, FormulaNode& factor, int size) {
    const sParts parts = layoutParts(dc, factor, size);
    const MyName& body = BoxOf(parts.body);
    const MyName& under = BoxOf(parts.lower);
    const MyName& over = BoxOf(parts.upper);
    // The axis is the body's: parts 10 high over and under a body of 16 with its axis at 8 give a
    // height of 36 and B 18.
    SetBox(*factor.name, std::max({body.W, under.W, over.W}), body.H + under.H + over.H, over.H + body.B, size);
}

int DrawStacked(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c) {
    const sParts parts = partsOf(factor);
    const MyName& box = *factor.name;
    const MyName& body = BoxOf(parts.body);
    const MyName& under = BoxOf(parts.lower);
    const MyName& over = BoxOf(parts.upper);
    const int boxTop = top + c - box.B;
    DrawArgument(dc, parts.upper, x + (box.W - over.W) / 2, boxTop);
    DrawArgument(dc, parts.body, x + (box.W - body.W) / 2, boxTop + over.H);
    DrawArgument(dc, parts.lower, x + (box.W - under.W) / 2, boxTop + over.H + body.H);
    return x + box.W;
}

}  // namespace glyphet
