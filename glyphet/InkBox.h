#pragma once
// The measured box of a text by its ink, as the layout builds formula boxes from it.

namespace glyphet {

// The box of a text by its ink: W the advance width; H the ink height; B the axis, half an
// x-height above the baseline, from the ink top; X the ink height of "a" in the same font.
// A text with no ink has H 0 and B 0.
struct sInk {
    int W = 0;
    int H = 0;
    int B = 0;
    int X = 0;
};

}  // namespace glyphet
