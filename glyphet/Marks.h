#pragma once
// The marks of a formula drawn as lines and curves with the target's current pen: brackets,
// braces, the radical and the outlined number-set letters.

#include <string_view>

#include "glyphet/DrawingContext.h"

namespace glyphet {

// A round bracket `width` wide: half of the ellipse in the box 2 * width wide from `left`,
// `height` tall from `top`. The left half covers left to left + width, the right half
// left + width to left + 2 * width.
void DrawRoundBracket(DrawingContext& dc, int left, int top, int width, int height, eHalf side);

// A square bracket covering x to x + width, `height` tall from `top`, open to the right (left
// bracket) or to the left (right bracket).
void DrawSquareBracket(DrawingContext& dc, int x, int top, int width, int height, eHalf side);

// A curly brace in the box from (x, top), `width` by `height`: two cubic curves through
// seven points, pointing left for the left brace and right for the right one.
void DrawBrace(DrawingContext& dc, int x, int top, int width, int height, eHalf side);

// The radical sign of a box `width` by `height` from (x, top), with slope widths for
// `slopeHeight`: a stroke down from the middle left, a long stroke up to the top, the bar
// over the rest and a tick down Grown(8, size) pixels at its right end.
void DrawRadical(DrawingContext& dc, int x, int top, int width, int height, int slopeHeight, int size);

// The slope widths of a radical of height `h`.
struct sSlopes {
    int s1 = 0;
    int s2 = 0;
};
sSlopes RadicalSlopes(int h);

// "symR", "symZ", "symN" or "symQ" drawn in outline, scaled to `height` and centred in the
// box `width` wide from (x, top). Answers false for any other name.
bool DrawOutlineLetter(DrawingContext& dc, std::string_view name, int x, int top, int width, int height);

}  // namespace glyphet
