// The geometry of laid-out and drawn formulas, read from real cairo bitmaps.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "glyphet/ConstructParts.h"
#include "glyphet/Glyphet.h"
#include "glyphet/Layout.h"
#include "glyphet/Translator.h"
#include "platform/gdi/DeviceContext.h"

namespace {

using namespace glyphet;

struct sBox {
    int W, H;
};

sBox exportedBox(const std::string& text, int size) {
    cDeviceContext dc;
    const auto box = static_cast<std::uint32_t>(MSizeFormula(0, 0, &dc, size, kBlack, text.c_str()));
    return {static_cast<int>(box & 0xFFFF), static_cast<int>(box >> 16)};
}

// A formula laid out at `size`, with the context it was measured in.
struct sLaidOut {
    sLaidOut(const std::string& text, int size) : dc(&bitmap, size, kBlack), root(ParseFormula(text)) {
        LayoutExpression(dc, *root, size);
    }
    // The first factor of the first term, and its children.
    const FormulaNode& factor() const { return *root->First()->First(); }
    const MyName& box() const { return *root->name; }

    cDeviceContext bitmap;
    DrawingContext dc;
    std::unique_ptr<FormulaNode> root;
};

// A formula drawn by MShowFormula at (x, y) on a white bitmap with room around it.
struct sDrawn {
    sDrawn(const std::string& text, int size, int x = 8, int y = 4) : box(exportedBox(text, size)), x(x), y(y), dc(box.W + 40, box.H + 40) {
        MShowFormula(x, y, &dc, size, kBlack, text.c_str());
    }
    bool ink(int px, int py) const { return dc.GetPixel(px, py) != kWhite; }
    // Whether any pixel of the rectangle (right and bottom excluded) has ink.
    bool inkIn(int left, int top, int right, int bottom) const {
        for (int py = top; py < bottom; ++py)
            for (int px = left; px < right; ++px)
                if (ink(px, py)) return true;
        return false;
    }
    bool rowFull(int py, int left, int right) const {
        for (int px = left; px < right; ++px)
            if (!ink(px, py)) return false;
        return true;
    }

    sBox box;
    int x, y;
    cDeviceContext dc;
};

TEST(FormulaFraction, BarLiesOnTheAxisThreePixelsFromEachPart) {
    sLaidOut laid("a/b", 13);
    const FormulaNode& term = *laid.root->First();
    const MyName& a = *term.First()->name;
    const MyName& b = *term.First()->Next()->Next()->name;
    EXPECT_EQ(laid.box().H, a.H + b.H + 8);  // 8 pixels taller than the two parts
    EXPECT_EQ(laid.box().B, a.H + 3);
    EXPECT_EQ(laid.box().W, std::max(a.W, b.W));

    sDrawn drawn("a/b", 13);
    const int bar = drawn.y + laid.box().B;
    const int left = drawn.x, right = drawn.x + drawn.box.W;
    EXPECT_TRUE(drawn.rowFull(bar, left, right));
    EXPECT_TRUE(drawn.inkIn(left, bar - 4, right, bar - 3));  // the numerator ends 3 above
    EXPECT_FALSE(drawn.inkIn(left, bar - 3, right, bar));
    EXPECT_FALSE(drawn.inkIn(left, bar + 1, right, bar + 3));
    EXPECT_TRUE(drawn.inkIn(left, bar + 3, right, bar + 4));  // the denominator starts 3 below
}

TEST(FormulaFraction, LinesAreOnePixelUpToSize13AndTwoFromSize14) {
    for (const auto& [size, width] : {std::pair{13, 1}, std::pair{14, 2}}) {
        sLaidOut laid("a/b", size);
        sDrawn drawn("a/b", size);
        const int bar = drawn.y + laid.box().B;
        const int column = drawn.x + 1;
        int rows = 0;
        for (int py = bar - 3; py <= bar + 2; ++py) rows += drawn.ink(column, py) ? 1 : 0;
        EXPECT_EQ(rows, width) << "size " << size;
    }
}

TEST(FormulaFraction, OnlyTheFirstOperatorOfATermCounts) {
    const sBox ab = exportedBox("a/b", 16), abc = exportedBox("a/b/c", 16);
    EXPECT_EQ(abc.W, ab.W);
    EXPECT_EQ(abc.H, ab.H);
}

TEST(FormulaIndices, SubscriptHangsBelowAndSuperscriptRisesAbove) {
    sLaidOut sub("#l(y,3)", 16);
    Arguments subArgs(sub.factor());
    const MyName& y = BoxOf(subArgs[0]);
    const MyName& three = BoxOf(subArgs[1]);
    EXPECT_EQ(three.S, 10);  // smaller by 6 points
    EXPECT_LT(three.H, y.H);
    EXPECT_EQ(sub.box().W, y.W + three.W);
    EXPECT_EQ(sub.box().H, y.H + three.H / 2);
    EXPECT_EQ(sub.box().B, y.H / 2);
    sDrawn subDrawn("#l(y,3)", 16);
    const int axis = subDrawn.y + sub.box().B;
    // The index's ink is right of the base, and reaches below the base's box.
    EXPECT_TRUE(subDrawn.inkIn(subDrawn.x + y.W, axis, subDrawn.x + sub.box().W, subDrawn.y + sub.box().H));
    // Clear of the italic y's overhang, nothing of the index in the top rows.
    EXPECT_FALSE(subDrawn.inkIn(subDrawn.x + y.W + 3, subDrawn.y, subDrawn.x + sub.box().W, subDrawn.y + 2));

    sLaidOut sup("#v(x,2)", 16);
    Arguments supArgs(sup.factor());
    const MyName& x = BoxOf(supArgs[0]);
    const MyName& two = BoxOf(supArgs[1]);
    EXPECT_EQ(two.S, 12);  // smaller by 4 points
    EXPECT_EQ(sup.box().W, x.W + two.W);
    EXPECT_EQ(sup.box().H, two.H < x.B ? x.H + two.H / 2 : x.H - x.B + two.H);
    sDrawn supDrawn("#v(x,2)", 16);
    // The index's ink starts at the box top, right of the base; nothing of it below the axis.
    const int supAxis = supDrawn.y + sup.box().B;
    EXPECT_TRUE(supDrawn.inkIn(supDrawn.x + x.W + 1, supDrawn.y, supDrawn.x + sup.box().W + 1, supDrawn.y + 2));
    EXPECT_FALSE(supDrawn.inkIn(supDrawn.x + x.W + 1, supAxis + 1, supDrawn.x + sup.box().W + 1, supDrawn.y + sup.box().H));
}

TEST(FormulaLayout, WidthsOfJoinersAndConstructs) {
    const int a = exportedBox("a", 16).W, b = exportedBox("b", 16).W, f = exportedBox("f", 16).W;
    EXPECT_EQ(exportedBox("a$b", 16).W, a + b + 2);
    EXPECT_EQ(exportedBox("intgr(f)", 16).W, 10 + f);  // the sign's 10-pixel column, then f
    EXPECT_EQ(exportedBox("sum(a,,n)", 16).W, exportedBox("sum(a,null,n)", 16).W);
    EXPECT_EQ(exportedBox("sum(a,,n)", 16).H, exportedBox("sum(a,null,n)", 16).H);
    EXPECT_EQ(exportedBox("matE(1,2,a,b,c)", 16).W, exportedBox("matE(1,2,a,b)", 16).W);
    EXPECT_EQ(exportedBox("matE(2,2,a,b,c)", 16).W, exportedBox("matE(2,2,a,b,c,d)", 16).W);
    // "|x|" has no marks; "\"x\"" has bars 5 pixels either side.
    const int x = exportedBox("x", 16).W;
    EXPECT_EQ(exportedBox("|x|", 16).W, x);
    EXPECT_EQ(exportedBox("\"x\"", 16).W, x + 10);
}

TEST(FormulaLayout, PlusMinusIsFollowedRightAfterItsWidth) {
    sLaidOut laid("#minpl(x)+1", 16);
    const FormulaNode& factor = laid.factor();
    const MyName& sign = *factor.First()->name;
    EXPECT_EQ(factor.name->W, sign.W + BoxOf(Arguments(factor)[0]).W);
    EXPECT_GT(sign.W, 0);
}

// The box is the ink's box, but italic letters overhang their advance and the ink scan
// rounds, so the drawing may reach 2 pixels past it, never further.
TEST(FormulaExports, ShowDrawsInTheBoxMeasuredFirst) {
    for (const char* text : {"a/b", "sqrt(x+1)/#l(y,3)", "#v(x,2)+Alpha@le beta", "matE(2,2,a,b,c,d)", "color(x,255,0,0)"}) {
        sDrawn drawn(text, 16, 8, 4);
        ASSERT_GT(drawn.box.W, 0) << text;
        EXPECT_TRUE(drawn.inkIn(8, 4, 8 + drawn.box.W, 4 + drawn.box.H)) << text;
        EXPECT_FALSE(drawn.inkIn(0, 0, drawn.dc.width(), 2)) << text;
        EXPECT_FALSE(drawn.inkIn(0, 0, 6, drawn.dc.height())) << text;
        EXPECT_FALSE(drawn.inkIn(8 + drawn.box.W + 2, 0, drawn.dc.width(), drawn.dc.height())) << text;
        EXPECT_FALSE(drawn.inkIn(0, 4 + drawn.box.H + 2, drawn.dc.width(), drawn.dc.height())) << text;
    }
}

TEST(FormulaExports, ColourReachesTheInk) {
    sDrawn drawn("color(x,255,0,0)", 24);
    bool red = false;
    for (int py = 0; py < drawn.dc.height() && !red; ++py)
        for (int px = 0; px < drawn.dc.width() && !red; ++px) red = drawn.dc.GetPixel(px, py) == kRed;
    EXPECT_TRUE(red);
}

TEST(FormulaExports, SizeRefusesABoxBeyond16BitsInsteadOfWrappingIt) {
    std::string wide = "a";
    for (int i = 0; i < 6000; ++i) wide += "+a";
    sLaidOut laid(wide, 13);
    ASSERT_GT(laid.box().W, 0xFFFF);
    cDeviceContext dc;
    EXPECT_EQ(MSizeFormula(0, 0, &dc, 13, kBlack, wide.c_str()), 0);
    std::string tall = "a";
    for (int i = 0; i < 1800; ++i) tall += "/(a";
    EXPECT_EQ(MSizeFormula(0, 0, &dc, 13, kBlack, tall.c_str()), 0) << sLaidOut(tall, 13).box().H;
    EXPECT_NE(MSizeFormula(0, 0, &dc, 13, kBlack, wide.substr(0, 2000).c_str()), 0);
}

TEST(FormulaExports, FailuresAnswerZeroAndLeaveTheContextAsItWas) {
    cDeviceContext dc(50, 50);
    sLogFont font;
    font.face = "Liberation Sans";
    dc.SelectFont(font);
    dc.SelectPen({3, kBlue});
    const std::string deep = std::string(kMaxDepth + 5, '(') + "x";
    EXPECT_EQ(MSizeFormula(0, 0, nullptr, 16, kBlack, "a"), 0);
    EXPECT_EQ(MSizeFormula(0, 0, &dc, 0, kBlack, "a"), 0);
    EXPECT_EQ(MSizeFormula(0, 0, &dc, 16, kBlack, nullptr), 0);
    EXPECT_EQ(MSizeFormula(0, 0, &dc, 16, kBlack, deep.c_str()), 0);
    EXPECT_EQ(MShowFormula(0, 0, &dc, 16, kBlack, deep.c_str()), 1);
    EXPECT_EQ(MShowFormula(0, 0, nullptr, 16, kBlack, "a"), 1);
    EXPECT_NE(MSizeFormula(0, 0, &dc, 16, kBlack, "a"), 0);
    EXPECT_EQ(dc.font(), font);
    EXPECT_EQ(dc.pen().width, 3);
    EXPECT_EQ(dc.pen().colour, kBlue);
    for (int py = 0; py < 50; ++py)
        for (int px = 0; px < 50; ++px) ASSERT_EQ(dc.GetPixel(px, py), kWhite);
}

// The width and height of a baseline JPEG from its SOF0 segment.
sBox jpegSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && static_cast<unsigned char>(bytes[i + 1]) == 0xC0) {
            auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
            return {at(i + 7) << 8 | at(i + 8), at(i + 5) << 8 | at(i + 6)};
        }
    }
    return {0, 0};
}

TEST(FormulaExports, JpegIsTheFormulasBoxAndFailuresAreReported) {
    const std::string path = ::testing::TempDir() + "glyphet_formula.jpg";
    ASSERT_EQ(MShowFormulaJpg(path.c_str(), kBlack, 16, "sqrt(x)/#l(y,3)"), 1);
    const sBox box = exportedBox("sqrt(x)/#l(y,3)", 16);
    const sBox file = jpegSize(path);
    EXPECT_EQ(file.W, box.W);
    EXPECT_EQ(file.H, box.H);
    std::remove(path.c_str());
    EXPECT_EQ(MShowFormulaJpg((::testing::TempDir() + "no/such/folder/f.jpg").c_str(), kBlack, 16, "x"), 0);
    EXPECT_EQ(MShowFormulaJpg(path.c_str(), kBlack, 16, ""), 0);  // an empty box holds no image
}

// Classroom formulas, each with a mark whose pixels the layout sets: a fraction, roots,
// an integral, a sum, matrices, powers and indices.
const char* const kClassroom[] = {
    "a/b", "(x+1)/(x-1)", "sqrt(#v(x,2)+#v(b,2))", "nsqrt(a+b,3)", "intgr(#v(x,2)$dx,0,1)", "sum(#v(x,i),i=1,n)",
    "matr(a,2,2)", "opr(b,2,3)", "matE(2,2,a,b,c,d)", "[a+b]", "#v(x,2)", "#l(a,n)", "#v(e,#v(x,2))",
};

// What the sizes that a ticket page uses draw: up to 18 points the fixed pixels, above
// them the same proportions as at 16.
TEST(FormulaGrowth, MarksKeepTheirPixelsUpTo18AndGrowWithTheSizeAbove) {
    struct Case {
        const char* text;
        int (*mark)(const sLaidOut&);  // the pixels the construct adds to its parts
        int at16, at40;
    } cases[] = {
        {"a/b", [](const sLaidOut& l) { return l.box().H - BoxOf(l.root->First()->First()).H - BoxOf(l.root->First()->First()->Next()->Next()).H; }, 8, 20},
        {"sqrt(x)", [](const sLaidOut& l) { return l.box().H - BoxOf(Arguments(l.factor())[0]).H; }, 4, 10},
        {"intgr(a)", [](const sLaidOut& l) { return l.box().H; }, 30, 75},
        {"(x)", [](const sLaidOut& l) { return l.box().W - BoxOf(l.factor().First()->Next()).W; }, 10, 26},
        {"matE(2,1,a,a)", [](const sLaidOut& l) { return l.box().H - 2 * BoxOf(Arguments(l.factor())[2]).H; }, 5, 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mark(sLaidOut(c.text, 16)), c.at16) << c.text;
        EXPECT_EQ(c.mark(sLaidOut(c.text, 18)), c.at16) << c.text;
        EXPECT_EQ(c.mark(sLaidOut(c.text, 40)), c.at40) << c.text;
    }
    // Every classroom formula keeps its shape: at 40 points it is about 40 / 16 times as
    // wide and as tall as at 16 (text alone scales by its font, about as much).
    for (const char* text : kClassroom) {
        const sBox small = exportedBox(text, 16), large = exportedBox(text, 40);
        EXPECT_NEAR(large.W / (small.W * 2.5), 1.0, 0.15) << text << " " << small.W << " " << large.W;
        EXPECT_NEAR(large.H / (small.H * 2.5), 1.0, 0.15) << text << " " << small.H << " " << large.H;
    }
    // Lines are as thick as the size: 2 pixels at 16 and 18, 5 at 40.
    for (const auto& [size, width] : {std::pair{18, 2}, std::pair{40, 5}}) {
        sLaidOut laid("a/b", size);
        sDrawn drawn("a/b", size);
        const int bar = drawn.y + laid.box().B, gap = Grown(3, size);
        int rows = 0;
        for (int py = bar - gap + 1; py < bar + gap; ++py) rows += drawn.ink(drawn.x + 1, py) ? 1 : 0;
        EXPECT_EQ(rows, width) << "size " << size;
    }
}

// At the sizes a page draws at font 16 and 40 (measured 1 point smaller, drawn 3 smaller),
// all ink lies in the formula's box, but for the half of a line drawn on its edge and the
// overhang of italic letters: 2 pixels at 16, grown with the size.
TEST(FormulaExports, EveryClassroomFormulaDrawsInsideItsBox) {
    for (const int size : {13, 15, 37, 39}) {
        for (const char* text : kClassroom) {
            sDrawn drawn(text, size, 30, 30);
            const int slack = Grown(2, size);
            int left = drawn.dc.width(), top = drawn.dc.height(), right = -1, bottom = -1;
            for (int py = 0; py < drawn.dc.height(); ++py)
                for (int px = 0; px < drawn.dc.width(); ++px)
                    if (drawn.ink(px, py))
                        left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
            ASSERT_GE(right, 0) << text;
            EXPECT_GE(left, 30 - slack) << text << " at " << size;
            EXPECT_GE(top, 30 - slack) << text << " at " << size;
            EXPECT_LT(right, 30 + drawn.box.W + slack) << text << " at " << size;
            EXPECT_LT(bottom, 30 + drawn.box.H + slack) << text << " at " << size;
        }
    }
}

// Every line of the gallery is measured to a box and draws ink in it.
TEST(FormulaGallery, EveryConstructDrawsInk) {
    std::ifstream in(std::string(VARNIX_SOURCE_DIR) + "glyphet/gallery.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int formulas = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line.rfind("##", 0) == 0) continue;
        if (line.find_first_of("\x80\xFF") != std::string::npos) continue;  // the UTF-8 line
        sDrawn drawn(line, 16, 20, 20);
        EXPECT_GT(drawn.box.W, 0) << line;
        EXPECT_TRUE(drawn.inkIn(0, 0, drawn.dc.width(), drawn.dc.height())) << line;
        ++formulas;
    }
    EXPECT_GT(formulas, 60);
}

// The library keeps layouts by text and size: calls that mix texts and sizes, more of them
// than it keeps, get each formula's own box, as a fresh layout gives it, and the show call
// after a size call draws what the fresh layout draws.
TEST(FormulaLayout, KeptLayoutsAreThoseOfTheirOwnTextAndSize) {
    const std::string formulas[] = {"a/b", "sqrt(#v(x,2)+1)/#l(y,3)", "sum(#v(x,i),i=1,n)", "#{(x+y=1,x-y=2)",
                                    "alpha+beta", "\xCF\xF3\xF2\xFC/\xC2\xF0\xE5\xEC\xFF", "intgr(f$(x)$dx,0,1)"};
    for (int round = 0; round < 2; ++round)
        for (const int size : {13, 15, 16, 40})
            for (const std::string& text : formulas) {
                const sLaidOut fresh(text, size);
                const sBox box = exportedBox(text, size);
                EXPECT_EQ(box.W, fresh.box().W) << text << " at " << size;
                EXPECT_EQ(box.H, fresh.box().H) << text << " at " << size;
            }
    for (const std::string& text : formulas) {
        exportedBox(text, 16);
        cDeviceContext shown(300, 200), drawn(300, 200);
        MShowFormula(10, 10, &shown, 16, kBlack, text.c_str());
        const sLaidOut fresh(text, 16);
        DrawingContext dc(&drawn, 16, kBlack);
        Draw(dc, *fresh.root, 10, 10, 0);
        int differ = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) differ += shown.GetPixel(x, y) != drawn.GetPixel(x, y) ? 1 : 0;
        EXPECT_EQ(differ, 0) << text;
    }
}

}  // namespace
