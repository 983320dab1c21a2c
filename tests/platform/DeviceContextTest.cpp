/*
 * Checks the drawing context by drawing into small bitmaps and reading pixels back, the code page
 * tables by comparing characters, and the image writers by the files they leave in a temporary
 * folder. A context carries its selected pen, font and text colour, which saving and restoring
 * must bring back together. Every test makes its own contexts, so the tests do not depend on their
 * order.
 */
#include "platform/gdi/DeviceContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Charset.h"
#include "platform/gdi/CodePages.h"
#include "platform/gdi/ImageFiles.h"

namespace {

TEST(CodePages, Cp1251TableAgreesWithIconv) {
    for (int byte = 0; byte < 256; ++byte) {
        // Built by length, because byte 0 would end a C string. The loop also covers the
        // unassigned 0x98, where both conversions have to agree on the replacement character.
        const std::string one(1, static_cast<char>(byte));
        std::string expected = cp1251ToUtf8(one);
        std::string ours;
        appendUtf8(ours, unicodeOfCp1251(static_cast<unsigned char>(byte)));
        EXPECT_EQ(ours, expected) << "byte " << byte;
    }
}

TEST(CodePages, SymbolCodesAreGreekLettersAndSigns) {
    EXPECT_EQ(unicodeOfSymbolCode('a'), U'\u03B1');
    EXPECT_EQ(unicodeOfSymbolCode('W'), U'\u03A9');
    EXPECT_EQ(unicodeOfSymbolCode(165), U'\u221E');
    EXPECT_EQ(unicodeOfSymbolCode(174), U'\u2192');
    EXPECT_EQ(unicodeOfSymbolCode(205), U'\u2286');
    // A code without a sign in the symbol set gives U+FFFD instead of passing through as a control
    // character.
    EXPECT_EQ(unicodeOfSymbolCode(0x10), U'\uFFFD');
}

TEST(DeviceContext, LinesOfWidthOneAndTwoCoverThatManyRows) {
    for (int width : {1, 2}) {
        cDeviceContext dc(20, 20);
        dc.SelectPen({width, kBlack});
        dc.MoveTo(2, 10);
        dc.LineTo(17, 10);
        int rows = 0;
        // Column 10 lies well inside the line from 2 to 17, so the shape of its ends cannot affect
        // the count. A row blended to grey would not count as black.
        for (int y = 0; y < 20; ++y) rows += dc.GetPixel(10, y) == kBlack ? 1 : 0;
        EXPECT_EQ(rows, width);
    }
}

TEST(DeviceContext, PixelsOutsideReadInvalidAndWritesThereAreIgnored) {
    cDeviceContext dc(4, 3);
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
    // Columns run from 0 to 3 here, so 4 is the first one outside.
    EXPECT_EQ(dc.GetPixel(4, 0), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(-1, 2), CLR_INVALID);
    dc.SetPixel(9, 9, kRed);
    dc.SetPixel(1, 2, kRed);
    EXPECT_EQ(dc.GetPixel(1, 2), kRed);
    EXPECT_FALSE(dc.CreateBitmap(cDeviceContext::kMaxBitmapSide + 1, 1));
    // A refused size leaves the existing bitmap in place, still 4 pixels wide.
    EXPECT_EQ(dc.width(), 4);
}

// The row read the ink scans use: clipped to the bitmap, and pending drawing is seen.
TEST(DeviceContext, RowReadFindsOtherColoursWithinItsColumnsOnly) {
    cDeviceContext dc(6, 3);
    dc.SetPixel(4, 1, kRed);
    struct sCase {
        int y, left, right;
        COLORREF colour;
        bool other;
    } cases[] = {
        {1, 0, 6, kWhite, true},   {1, 0, 4, kWhite, false},  {1, 4, 5, kWhite, true},    {1, 5, 99, kWhite, false},
        {1, -9, 99, kWhite, true}, {0, 0, 6, kWhite, false},  {1, 4, 5, kRed, false},     {0, 0, 6, kRed, true},
        {3, 0, 6, kRed, false},    {-1, 0, 6, kRed, false},   {1, 5, 4, kWhite, false},
    };
    // The right column is exclusive: with red at column 4, columns 0 to 4 hold no other colour
    // than white, and 4 to 5 do. An empty range such as 5 to 4, or a row outside the bitmap,
    // answers false whatever the colour.
    for (const sCase& c : cases)
        EXPECT_EQ(dc.RowHasOtherThan(c.y, c.left, c.right, c.colour), c.other) << c.y << " " << c.left << ".." << c.right;
}

TEST(DeviceContext, RestoreReturnsToTheSavedSelections) {
    cDeviceContext dc;
    const int saved = dc.SaveDC();
    sLogFont symbol;
    symbol.face = "Symbol";
    ASSERT_TRUE(dc.SelectFont(symbol));
    dc.SelectPen({2, kRed});
    dc.SetTextColor(kBlue);
    dc.SaveDC();
    // Restoring the first save skips the later one, so the state of the second save is never
    // selected again.
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.font().face, "Times New Roman");
    EXPECT_EQ(dc.pen().colour, kBlack);
    EXPECT_EQ(dc.textColor(), kBlack);
    EXPECT_FALSE(dc.RestoreDC(saved));  // dropped with everything after it
}

TEST(DeviceContext, TextHasExtentMetricsAndInk) {
    cDeviceContext dc(100, 40);
    sLogFont font;
    // This is the character height without internal leading; the full cell is taller by that
    // leading.
    font.pixelHeight = 20;
    ASSERT_TRUE(dc.SelectFont(font));
    const sTextMetrics m = dc.GetTextMetrics();
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_EQ(m.height - m.internalLeading, 20);  // Liberation Serif's cell is Times's
    EXPECT_GT(dc.GetTextExtent("WW").cx, dc.GetTextExtent("W").cx);
    dc.TextOut(0, 0, "\xC6");  // Ж
    bool ink = false;
    for (int y = 0; y < 40 && !ink; ++y)
        for (int x = 0; x < 100 && !ink; ++x) ink = dc.GetPixel(x, y) != kWhite;
    EXPECT_TRUE(ink);
}

TEST(ImageFiles, WritesReplaceTheFileWholeAndFailuresLeaveNoTrace) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "varnix_images";
    std::filesystem::create_directories(folder);
    cDeviceContext dc(10, 5);
    EXPECT_TRUE(writeJpegFile(dc, (folder / "a.jpg").string()));
    EXPECT_TRUE(writePngFile(dc, (folder / "a.png").string()));
    EXPECT_GT(std::filesystem::file_size(folder / "a.jpg"), 100u);
    // The writer does not create a missing folder.
    EXPECT_FALSE(writeJpegFile(dc, (folder / "missing" / "b.jpg").string()));
    cDeviceContext empty;
    EXPECT_FALSE(writeJpegFile(empty, (folder / "c.jpg").string()));
    // The two successful files are all that is left: neither failed write leaves a partial or
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
    std::filesystem::remove_all(folder);
}

}  // namespace
