#include "glyphet/Marks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace glyphet {

void DrawRoundBracket(DrawingContext& dc, int left, int top, int width, int height, eHalf side) {
    dc.Target().HalfEllipse(left, top, left + 2 * width, top + height, side);
}

void DrawSquareBracket(DrawingContext& dc, int x, int top, int width, int height, eHalf side) {
    const int bottom = top + height;
    if (side == eHalf::Left)
        dc.Target().Polyline({{x + width, top}, {x, top}, {x, bottom}, {x + width, bottom}});
    else
        dc.Target().Polyline({{x, top}, {x + width, top}, {x + width, bottom}, {x, bottom}});
}

void DrawBrace(DrawingContext& dc, int x, int top, int width, int height, eHalf side) {
    const int bottom = top + height, middle = (top + bottom) / 2;
    // The outer edge is where the brace's ends lie; the point of the brace is on the inner.
    const int ends = side == eHalf::Left ? x + width : x;
    const int point = side == eHalf::Left ? x : x + width;
    dc.Target().PolyBezier({{ends, top}, {point, top}, {ends, middle}, {point, middle},
                            {ends, middle}, {point, bottom}, {ends, bottom}});
}

sSlopes RadicalSlopes(int h) {
    // The angle of the long stroke, 75 degrees, turned into radians with this factor (a
    // little above pi / 180); the widths depend on it pixel for pixel.
    const double angle = 75 * 3.1457 / 180;
    return {static_cast<int>(std::floor(h / std::tan(angle))), static_cast<int>(std::floor(2 * h / std::tan(angle)))};
}

void DrawRadical(DrawingContext& dc, int x, int top, int width, int height, int slopeHeight, int size) {
    const sSlopes s = RadicalSlopes(slopeHeight);
    dc.Target().Polyline({{x, top + height / 2},
                          {x + s.s1, top + height},
                          {x + s.s1 + s.s2, top},
                          {x + width, top},
                          {x + width, top + Grown(8, size)}});
}

namespace {

struct sPointF {
    double x, y;
};

// An outlined letter on a grid 10 high: straight segments as pairs of points, and cubic
// curves as groups of four (start, two controls, end).
struct sOutline {
    const char* name;
    std::vector<sPointF> segments;
    std::vector<sPointF> curves;
};

const std::vector<sOutline>& outlines() {
    static const std::vector<sOutline> letters = {
        // Z: the bars with serifs, the diagonal drawn double.
        {"symZ",
         {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {8, 0}, {0, 10}, {10, 0}, {2, 10},
          {0, 0}, {0, 2}, {10, 10}, {10, 8}},
         {}},
        // N: the left stem drawn double with its caps, the diagonal, the right stem and
        // its serif.
        {"symN",
         {{0, 0}, {0, 10}, {2, 0}, {2, 10}, {0, 0}, {2, 0}, {0, 10}, {2, 10},
          {2, 0}, {9, 10}, {9, 0}, {9, 10}, {8, 0}, {10, 0}},
         {}},
        // R: the stem drawn double, the top and middle of the bowl, the leg drawn double.
        {"symR",
         {{0, 0}, {0, 10}, {2, 0}, {2, 10}, {0, 10}, {2, 10}, {0, 0}, {5, 0},
          {2, 5}, {5, 5}, {3, 5}, {7, 10}, {5, 5}, {9, 10}, {7, 10}, {9, 10}},
         {{5, 0}, {9, 0}, {9, 5}, {5, 5}}},
        // Q: the oval with its left side drawn double, and the tail.
        {"symQ",
         {{2.5, 1.5}, {2.5, 8.5}, {6, 8}, {9, 11}},
         {{5, 0}, {7.76, 0}, {10, 2.24}, {10, 5}, {10, 5}, {10, 7.76}, {7.76, 10}, {5, 10},
          {5, 10}, {2.24, 10}, {0, 7.76}, {0, 5}, {0, 5}, {0, 2.24}, {2.24, 0}, {5, 0}}},
    };
    return letters;
}

}  // namespace

bool DrawOutlineLetter(DrawingContext& dc, std::string_view name, int x, int top, int width, int height) {
    for (const sOutline& letter : outlines()) {
        if (name != letter.name) continue;
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const auto* list : {&letter.segments, &letter.curves}) {
            for (const sPointF& p : *list) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
        }
        const double scale = height / (maxY - minY);
        const double originX = x + width / 2.0 - (minX + maxX) / 2 * scale;
        const double originY = top + height / 2.0 - (minY + maxY) / 2 * scale;
        auto at = [&](sPointF p) {
            return sPoint{static_cast<int>(std::lround(originX + p.x * scale)),
                          static_cast<int>(std::lround(originY + p.y * scale))};
        };
        for (std::size_t i = 0; i + 1 < letter.segments.size(); i += 2)
            dc.Target().Polyline({at(letter.segments[i]), at(letter.segments[i + 1])});
        for (std::size_t i = 0; i + 3 < letter.curves.size(); i += 4)
            dc.Target().PolyBezier({at(letter.curves[i]), at(letter.curves[i + 1]), at(letter.curves[i + 2]),
                                    at(letter.curves[i + 3])});
        return true;
    }
    return false;
}

}  // namespace glyphet
