// The formula tool as authors run it: the real executable of the program tree.

#include "run/RunState.h"
#include "support/ProgramTree.h"
#include "tickets/Formula.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

sToolRun render(const cProgramTree& tree, const std::string& args) { return runTool(tree, "glyphet-render", args); }

}  // namespace

TEST(GlyphetRender, DrawsAFormulaIntoAFileAndPrintsItsBox) {
    cProgramTree tree;
    const sToolRun png = render(tree, "--size 18 'sqrt(x)/#l(y,3)' " + tree.path("f.png"));
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_TRUE(std::regex_match(png.out, std::regex("[1-9][0-9]* x [1-9][0-9]*\n"))) << png.out;
    EXPECT_GT(std::filesystem::file_size(tree.path("f.png")), 0u);
    // Standard input, UTF-8, and a JPEG by its extension.
    EXPECT_EQ(std::system(("echo 'alfa+beta' | " VARNIX_TREE_DIR "glyphet-render " + tree.path("g.jpg") + " >/dev/null").c_str()), 0);
    EXPECT_EQ(fileBytes(tree.path("g.jpg")).substr(0, 2), "\xFF\xD8");

    EXPECT_EQ(render(tree, "--size 0 x " + tree.path("f.png")).status, 2);
    EXPECT_EQ(render(tree, "x " + tree.path("f.gif")).status, 2);
    const sToolRun emoji = render(tree, "x " + tree.path("\xF0\x9F\x98\x80.png"));
    EXPECT_EQ(emoji.status, 1);
    EXPECT_FALSE(std::filesystem::exists(tree.path("?.png")));
    const int full = std::system((VARNIX_TREE_DIR "glyphet-render x " + tree.path("f.png") + " >/dev/full 2>/dev/null").c_str());
    EXPECT_EQ(WIFEXITED(full) ? WEXITSTATUS(full) : -1, 1);
}

// The author's preview at a page font size is the very file a ticket page shows.
TEST(GlyphetRender, PageDrawsTheImageATicketPageShows) {
    cProgramTree tree;
    sRunState run(tree.installation());
    while (run.formulaFontSize() < 40) run.FontBigger();
    const std::string formula = "matr(a,2,2)+intgr(#v(x,2)$dx,0,1)";
    FormulaHtml(run, formula);
    const sToolRun page = render(tree, "--page 40 '" + formula + "' " + tree.path("p.jpg"));
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(page.out, std::to_string(run.formulas[0].width) + " x " + std::to_string(run.formulas[0].height) + "\n");
    EXPECT_EQ(fileBytes(tree.path("p.jpg")), fileBytes(tree.image("frml0.jpg")));
    EXPECT_EQ(render(tree, "--page 3 x " + tree.path("p.jpg")).status, 2);
    EXPECT_EQ(render(tree, "--page 16 --size 16 x " + tree.path("p.jpg")).status, 2);
    const sToolRun empty = render(tree, "--page 16 ' ' " + tree.path("e.jpg"));
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("(73)"), std::string::npos) << empty.err;
}

// A formula far wider than any page is refused by its measured box before anything is drawn;
// its layout is linear in its length, so the refusal is quick.
TEST(GlyphetRender, PageRefusesAFormulaOfTwentyThousandTerms) {
    cProgramTree tree;
    std::string formula = "a";
    for (int i = 1; i < 20000; ++i) formula += "+a";
    std::ofstream(tree.path("long.txt")) << formula;
    const sToolRun page = render(tree, "--page 16 " + tree.path("long.jpg") + " < " + tree.path("long.txt"));
    EXPECT_EQ(page.status, 1);
    EXPECT_NE(page.err.find("(73)"), std::string::npos) << page.err;
    EXPECT_FALSE(std::filesystem::exists(tree.path("long.jpg")));
}
