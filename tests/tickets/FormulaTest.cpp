// The formula element as a page shows it: the JPEG file written through libglyphet.so, the
// image tag and its sizes at every font size, the redrawing after a font change, and the
// numbered failures.

#include "errors/AppException.h"
#include "glyphet/Glyphet.h"
#include "platform/Files.h"
#include "platform/gdi/DeviceContext.h"
#include "support/Pictures.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"
#include "tickets/Formula.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

struct Formula : cFreshRunState {

    // The formula's box as the renderer measures it at `size`.
    static sShownSize measured(const std::string& text, int size) {
        cDeviceContext dc;
        const auto box = static_cast<std::uint32_t>(MSizeFormula(0, 0, &dc, size, kBlack, text.c_str()));
        return {static_cast<std::int32_t>(box & 0xFFFF), static_cast<std::int32_t>(box >> 16)};
    }

    std::string file(int n) const { return tree.image("frml" + std::to_string(n) + ".jpg"); }

    // `alt`: the formula's text as the tag's text alternative, escaped.
    std::string tag(int n, sShownSize size, const std::string& alt) const {
        return "<img id=\"frml" + std::to_string(n) + "\" src=\"file://" + file(n) + "\" bgcolor=white align=middle width=\"" +
               std::to_string(size.width) + "\" height=\"" + std::to_string(size.height) +
               "\" alt=\"" + alt + "\" style=\"vertical-align:middle;\" />";
    }
};

const std::string kFraction = "sqrt(x+1)/#l(y,3)", kFractionAlt = "sqrt(x+1)/&#35;l(y,3)";

TEST_F(Formula, IsWrittenThirtyTwoBySixteenLargerThanItsBoxAndShownAtTheFilesOwnSize) {
    const sShownSize box = measured(kFraction, 15);  // font 16 is measured at 15
    ASSERT_GT(box.width, 0);
    EXPECT_EQ(FormulaHtml(run, kFraction), tag(0, {box.width + 32, box.height + 16}, kFractionAlt));
    const sRgbImage image = decodedJpegFile(file(0));
    EXPECT_EQ(image.width, box.width + 32);
    EXPECT_EQ(image.height, box.height + 16);
    ASSERT_EQ(run.formulas.size(), 1u);
    EXPECT_EQ(run.formulas[0].text, kFraction);
    EXPECT_EQ(run.formulas[0].size, 16);
    // The next formula takes the next number.
    EXPECT_EQ(FormulaHtml(run, "a+b").rfind("<img id=\"frml1\" src=\"file://" + file(1) + "\"", 0), 0u);
}

// Classroom formulas of every kind (fractions, roots, indices, sums and integrals with
// limits, a system, Greek and Cyrillic): the image is the box measured at the font less 1
// plus the margins, at a small and a large font.
TEST_F(Formula, ClassroomFormulasAreTheirMeasuredBoxPlusTheMargins) {
    const std::string formulas[] = {"(x+1)/(x-1)", "1/(1+1/(1+1/x))", "nsqrt((a+b)/c,n)", "#2(a,i,2)+#v(e,#v(x,2))",
                                    "sum(#v(x,i),i=1,n)", "intgr(f$(x)$dx,0,1)", "#i(lim,n@arr beskon)",
                                    "#{(x+y=1,x-y=2)", "matE(2,2,a,b,c,d)", "alpha+beta+Gamma+Omega", "a@le b@ne d",
                                    "Путь/Время", "(Сумма+Налог)/(1+#v(x,2))"};
    for (const int font : {16, 40}) {
        while (run.formulaFontSize() < font) run.FontBigger();
        for (const std::string& text : formulas) {
            const std::size_t n = run.formulas.size();
            FormulaHtml(run, text);
            const sShownSize box = measured(text, font - 1);
            const sRgbImage image = decodedJpegFile(file(static_cast<int>(n)));
            EXPECT_EQ(image.width, box.width + 32) << text << " at " << font;
            EXPECT_EQ(image.height, box.height + 16) << text << " at " << font;
        }
    }
}

// At the smallest and the largest page font, classroom formulas keep their ink inside the
// image's margins, so nothing a student should see is cut off.
TEST_F(Formula, DrawsBlackInkInsideItsMarginsOnWhiteAtEveryFontSize) {
    const std::string formulas[] = {kFraction, "matr(a,2,2)", "intgr(#v(x,2)$dx,0,1)", "sum(#v(x,i),i=1,n)",
                                    "nsqrt(a+b,3)", "#v(e,#v(x,2))"};
    for (const int font : {16, 40}) {
        while (run.formulaFontSize() < font) run.FontBigger();
        for (const std::string& text : formulas) {
            const std::size_t n = run.formulas.size();
            FormulaHtml(run, text);
            const sRgbImage image = decodedJpegFile(file(static_cast<int>(n)));
            EXPECT_EQ(image.width, run.formulas[n].width);
            EXPECT_EQ(image.height, run.formulas[n].height);
            int ink = 0, outside = 0;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    if (isInk(image, x, y)) {
                        ++ink;
                        outside += x >= 8 && x < image.width - 8 && y >= 4 && y < image.height - 4 ? 0 : 1;
                    }
            EXPECT_GT(ink, 20) << text << " at " << font;
            EXPECT_EQ(outside, 0) << text << " at " << font;
        }
    }
}

TEST_F(Formula, FollowsTheFontSteps) {
    for (int step = 0; step < 3; ++step) run.FontBigger();  // font 22, measured at 21
    const sShownSize box = measured(kFraction, 21);
    EXPECT_EQ(FormulaHtml(run, kFraction), tag(0, {box.width + 32, box.height + 16}, kFractionAlt));
    EXPECT_EQ(run.formulas[0].size, 22);
    EXPECT_GT(box.width, measured(kFraction, 15).width);
}

TEST_F(Formula, IsDrawnAgainAtTheNewSizeWhenTheFontChanges) {
    const std::string first0 = FormulaHtml(run, kFraction);
    const std::string page = "<p>" + first0 + " and " + FormulaHtml(run, cFormula("a obsl b")) + "</p>";
    run.FontBigger();
    const sShownSize first = measured(kFraction, 17), second = measured(cFormula("a obsl b"), 17);
    const std::string rescaled = RescaleFormulas(run, page);
    EXPECT_EQ(rescaled, "<p>" + tag(0, {first.width + 32, first.height + 16}, kFractionAlt) + " and " +
                            tag(1, {second.width + 32, second.height + 16}, cFormula("a obsl b")) + "</p>");
    EXPECT_EQ(decodedJpegFile(file(0)).width, first.width + 32);
    EXPECT_EQ(decodedJpegFile(file(1)).height, second.height + 16);
    EXPECT_EQ(run.formulas[0].size, 18);
    // Drawn once for the size: a second rescale at the same size gives the same page.
    EXPECT_EQ(RescaleFormulas(run, rescaled), rescaled);
    run.FontSmaller();
    EXPECT_EQ(RescaleFormulas(run, rescaled), page);
    // Each drawing replaced its file and left no temporary file beside it.
    std::vector<std::string> images = regularFilesIn(tree.image(""));
    std::sort(images.begin(), images.end());
    EXPECT_EQ(images, (std::vector<std::string>{"frml0.jpg", "frml1.jpg"}));
}

TEST_F(Formula, RescalingTouchesOnlyTheTagsThisRunWrote) {
    const std::string ours = FormulaHtml(run, "x");
    const std::string others =
        "frml frml0 frml99 id=\"frml0\" <img id=\"frml0\" src=\"elsewhere.jpg\" bgcolor=white align=middle width=\"1\" "
        "height=\"1\" style=\"\" /> <img id=\"frml7\" src=\"file://" + file(7) + "\" bgcolor=white align=middle width=\"1\" "
        "height=\"1\" /> <img id=\"frml00\" src=\"file://" + file(0) + "\" bgcolor=white align=middle width=\"1\" height=\"1\" />"
        " id=\"frml";
    run.FontBigger();
    const std::string rescaled = RescaleFormulas(run, others + ours + others);
    const sShownSize box = measured("x", 17);
    EXPECT_EQ(rescaled, others + tag(0, {box.width + 32, box.height + 16}, "x") + others);
    ResetFormulas(run);
    EXPECT_EQ(RescaleFormulas(run, rescaled), rescaled) << "after the reset no tag is the run's";
}

TEST_F(Formula, ThatCannotBeDrawnFailsWithItsNumberAndIsNotListed) {
    const std::string tooWide = "x" + std::string(400, '+') + "x";
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "(39) Ошибка при обработке формулы<br>(73) Невозможно прорисовать изображение"},
        {"   ", "(39) Ошибка при обработке формулы<br>(73) Невозможно прорисовать изображение"},
        {tooWide, "(39) Ошибка при обработке формулы<br>(73) Невозможно прорисовать изображение"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf<ETicketElementException>([&] { FormulaHtml(run, c.text); }), c.message) << c.text;
        EXPECT_TRUE(run.formulas.empty());
        EXPECT_FALSE(std::filesystem::exists(file(0)));
    }
    // Wider than 16 bits can tell: refused before its width wraps to a small one, and at
    // once, not after many drawings of the same formula.
    std::string wide = "a";
    for (int i = 0; i < 6000; ++i) wide += "+a";
    const auto started = std::chrono::steady_clock::now();
    measured(wide, 15);
    const auto oneMeasure = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(failureOf<ETicketElementException>([&] { FormulaHtml(run, wide); }),
              "(39) Ошибка при обработке формулы<br>(73) Невозможно прорисовать изображение");
    EXPECT_LT(std::chrono::steady_clock::now() - started, oneMeasure * 6);
    EXPECT_TRUE(run.formulas.empty());
    std::filesystem::remove_all(tree.installation().imagesDir());
    EXPECT_EQ(failureOf<ETicketElementException>([&] { FormulaHtml(run, "a+b"); }),
              "(39) Ошибка при обработке формулы<br>(40) Невозможно создать файл изображения формулы: a+b");
    EXPECT_TRUE(run.formulas.empty());
}

TEST_F(Formula, BlockTextHasTheSourceEscapesUndone) {
    EXPECT_EQ(cFormula("a_lessb _module_num} obsL obsl"), "a<b \"#} $? $?");
}

}  // namespace
