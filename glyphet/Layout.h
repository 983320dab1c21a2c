#pragma once
// Layout and drawing of a formula tree. The layout gives every node a box (MyName's W, H, B,
// X, S); drawing walks the same nodes and puts them on the target. Both recurse once per
// nesting level of the tree, which the parser bounds.

#include "glyphet/DrawingContext.h"
#include "glyphet/FormulaTree.h"

namespace glyphet {

// Lays out an "E" node and everything below it at `size` points; any other node is left as
// it is.
void LayoutExpression(DrawingContext& dc, FormulaNode& node, int size);

// Draws an "E", "T" or "D" node with its box's top at `top` and the axis at top + axisOffset
// (an offset of 0 means the node's own B). Answers the x after the node.
int Draw(DrawingContext& dc, const FormulaNode& node, int x, int top, int axisOffset);

// Draws a laid-out node with its axis on `axisY`; answers the x after it.
int DrawOnAxis(DrawingContext& dc, const FormulaNode& node, int x, int axisY);

}  // namespace glyphet
