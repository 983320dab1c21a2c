// The formula tool as authors run it: the real executable of the program tree.

#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun render(const cProgramTree& tree, const std::string& args) {
    const std::string command = VARNIX_TREE_DIR "glyphet-render " + args + " >" + tree.path("out") + " 2>" + tree.path("err");
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileBytes(tree.path("out")), fileBytes(tree.path("err"))};
}

}  // namespace

TEST(GlyphetRender, DrawsAFormulaIntoAFileAndPrintsItsBox) {
    cProgramTree tree;
    const ToolRun png = render(tree, "--size 18 'sqrt(x)/#l(y,3)' " + tree.path("f.png"));
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_TRUE(std::regex_match(png.out, std::regex("[1-9][0-9]* x [1-9][0-9]*\n"))) << png.out;
    EXPECT_GT(std::filesystem::file_size(tree.path("f.png")), 0u);
    // Standard input, UTF-8, and a JPEG by its extension.
    EXPECT_EQ(std::system(("echo 'alfa+beta' | " VARNIX_TREE_DIR "glyphet-render " + tree.path("g.jpg") + " >/dev/null").c_str()), 0);
    EXPECT_EQ(fileBytes(tree.path("g.jpg")).substr(0, 2), "\xFF\xD8");

    EXPECT_EQ(render(tree, "--size 0 x " + tree.path("f.png")).status, 2);
    EXPECT_EQ(render(tree, "x " + tree.path("f.gif")).status, 2);
    const ToolRun emoji = render(tree, "x " + tree.path("\xF0\x9F\x98\x80.png"));
    EXPECT_EQ(emoji.status, 1);
    EXPECT_FALSE(std::filesystem::exists(tree.path("?.png")));
    const int full = std::system((VARNIX_TREE_DIR "glyphet-render x " + tree.path("f.png") + " >/dev/full 2>/dev/null").c_str());
    EXPECT_EQ(WIFEXITED(full) ? WEXITSTATUS(full) : -1, 1);
}
