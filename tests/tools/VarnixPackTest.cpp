// The container tool as authors run it: the real executable of the program tree.

#include "platform/Charset.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun pack(const cProgramTree& tree, const std::string& args) {
    const std::string out = tree.path("stdout"), err = tree.path("stderr");
    const std::string command = VARNIX_TREE_DIR "varnix-pack " + args + " >" + out + " 2>" + err;
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileBytes(out), fileBytes(err)};
}

}  // namespace

TEST(VarnixPack, PacksUnpacksAndVerifiesEveryKind) {
    cProgramTree tree;
    const std::string source = u8"#zast #name Экзамен №1 #end\r\n#them #nrand [1] #name Тема #end\r\n";
    writeBytes(tree.path("source.txt"), source);
    for (const char* ext : {".vxt", ".ida", ".vxs", ".rez", ".ntf", ".dtf", ".stt", ".stp", ".avt", ".bst"}) {
        const std::string container = tree.path(std::string("exam") + ext);
        ASSERT_EQ(pack(tree, "--utf8 pack " + tree.path("source.txt") + " " + container).status, 0) << ext;
        const ToolRun verified = pack(tree, "verify " + container);
        EXPECT_EQ(verified.status, 0) << ext << verified.err;
        EXPECT_NE(verified.out.find("OK"), std::string::npos);
        ASSERT_EQ(pack(tree, "--utf8 unpack " + container + " " + tree.path("back.txt")).status, 0);
        EXPECT_EQ(withoutPadding(fileBytes(tree.path("back.txt"))), withoutPadding(source)) << ext;
        const ToolRun raw = pack(tree, "unpack " + container);
        EXPECT_EQ(withoutPadding(raw.out), withoutPadding(utf8ToCp1251(source))) << ext;
    }
}

TEST(VarnixPack, FailuresExitWithOneAndAUtf8Message) {
    cProgramTree tree;
    writeBytes(tree.path("source.txt"), "0123456789 text long enough");
    ASSERT_EQ(pack(tree, "pack " + tree.path("source.txt") + " " + tree.path("t.vxt")).status, 0);
    std::string bytes = fileBytes(tree.path("t.vxt"));
    bytes.back() ^= 0x20;
    writeBytes(tree.path("t.vxt"), bytes);

    const ToolRun damaged = pack(tree, "verify " + tree.path("t.vxt"));
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find(u8"(5) Контрольная сумма файла: " + tree.path("t.vxt") + u8" не совпадает"),
              std::string::npos) << damaged.err;

    const ToolRun missing = pack(tree, "pack " + tree.path("none.txt") + " " + tree.path("n.vxt"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find(u8"(1) Файл: "), std::string::npos);

    const ToolRun notAContainer = pack(tree, "pack " + tree.path("source.txt") + " " + tree.path("copy.txt"));
    EXPECT_EQ(notAContainer.status, 1);
    EXPECT_NE(notAContainer.err.find("not a container kind"), std::string::npos);

    EXPECT_EQ(pack(tree, "unpack").status, 1);
    EXPECT_EQ(pack(tree, "shuffle x").status, 1);
    const ToolRun help = pack(tree, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("verify IN"), std::string::npos);
}

TEST(VarnixPack, UnpackingAGeneratorPluginGivesItsExam) {
    cProgramTree tree;
    const ToolRun run = pack(tree, "unpack " VARNIX_TEST_PLUGINS "GeneratorLINES.so");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "#them #nrand [1] #name LF\r\n#end\r\n#num 1\r\n");
}
