#pragma once
// What the construct files share: the arguments of a construct, the boxes of absent parts,
// the smaller sizes of indices and limits, and the constructs kept in files of their own.

#include <string>
#include <vector>

#include "glyphet/Constructs.h"
#include "glyphet/Layout.h"

namespace glyphet {

// The argument expressions of a construct factor, in order; an argument past the end is
// null, and a null argument lays out to nothing, has a zero box and draws nothing.
class Arguments {
public:
    explicit Arguments(const FormulaNode& factor);
    FormulaNode* operator[](std::size_t i) const { return i < list_.size() ? list_[i] : nullptr; }
    std::size_t size() const { return list_.size(); }

private:
    std::vector<FormulaNode*> list_;
};

// The box of an argument, zero for a null one.
const MyName& BoxOf(const FormulaNode* argument);
void LayoutArgument(DrawingContext& dc, FormulaNode* argument, int size);
// Draws an argument with its top at `top` and its own axis; answers the x after it.
int DrawArgument(DrawingContext& dc, const FormulaNode* argument, int x, int top);
int DrawArgumentOnAxis(DrawingContext& dc, const FormulaNode* argument, int x, int axisY);

// Whether an argument counts as empty: absent, or its first factor the empty text or
// "null". Sums, integrals and stacked limits leave such an argument out.
bool IsEmptyArgument(const FormulaNode* argument);

// The text of an argument's first factor ("" for an absent one).
const std::string& FirstText(const FormulaNode* argument);
// The number written as an argument (its leading digits, with a sign), clamped to
// [low, high]; 0 clamped likewise when there is none.
int NumberOf(const FormulaNode* argument, int low, int high);

// Above size 18 indices and limits keep the proportion they have at 16: 10 / 16 of the
// size (12 / 16 for a power), as the points taken off at 18 leave nearly the same.
inline int ProportionalSize(int size, int sixteenths) { return (size * sixteenths + 8) / 16; }
// Indices are laid out 6 points smaller when that leaves a size above 0.
inline int SmallSize(int size) { return size > 18 ? ProportionalSize(size, 10) : size > 6 ? size - 6 : size; }
// Powers are laid out 4 points smaller from size 7 on.
inline int PowerSize(int size) { return size > 18 ? ProportionalSize(size, 12) : size > 6 ? size - 4 : size; }
// Limits of sums, integrals and stacked parts are always 6 points smaller.
inline int LimitSize(int size) { return size > 18 ? ProportionalSize(size, 10) : size - 6; }

void SetBox(MyName& box, int W, int H, int B, int size);

// The layouts and drawings below take the factor's top and its resolved axis offset c, as
// DrawConstruct does.

// Sums, integrals and parts stacked over and under a body.
void LayoutSum(DrawingContext& dc, FormulaNode& factor, int size);
int DrawSum(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c);
void LayoutIntegral(DrawingContext& dc, FormulaNode& factor, int size);
int DrawIntegral(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c);
void LayoutStacked(DrawingContext& dc, FormulaNode& factor, int size);
int DrawStacked(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c);

// Matrices ("matr", "opr", "matE") and braced stacks ("#{", "#}").
void LayoutIndexedMatrix(DrawingContext& dc, FormulaNode& factor, int size);
int DrawIndexedMatrix(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c);
void LayoutEntryMatrix(DrawingContext& dc, FormulaNode& factor, int size);
int DrawEntryMatrix(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c);
void LayoutBracedStack(DrawingContext& dc, FormulaNode& factor, int size);
int DrawBracedStack(DrawingContext& dc, const FormulaNode& factor, int x, int top, int c);

}  // namespace glyphet
