#pragma once
// The keyword constructs of the formula language (roots, indices, sums, integrals,
// matrices, stacked and framed parts, logic marks, colour) and the arrowed name: each has a
// layout and a drawing of its own. A factor is a construct when its first child is the
// keyword node; its arguments are the "E" children between the "(" after the keyword and
// the ")" (or the end of the children when the ")" is missing). A missing argument is empty.

#include "glyphet/DrawingContext.h"
#include "glyphet/FormulaTree.h"

namespace glyphet {

// Whether a factor whose first child is `keyword` is a construct.
bool IsConstruct(const FormulaNode& keyword);

// Lays out the construct of `factor` at `size`: its arguments, then the boxes of the factor
// and of the keyword node (the same box unless a construct says otherwise).
void LayoutConstruct(DrawingContext& dc, FormulaNode& factor, int size);

// Draws the construct of `factor` with its top at `top` and its axis at top + axisOffset
// (already resolved, never "own B"); answers the x after it, x + the factor's W.
int DrawConstruct(DrawingContext& dc, const FormulaNode& factor, int x, int top, int axisOffset);

}  // namespace glyphet
