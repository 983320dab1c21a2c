// The protocol reader as the centre's staff run it: the real executable of the program tree
// over protocols that a run has saved.

#include "support/ProtocolRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

struct VarnixProtocol : ProtocolRun {
    ToolRun tool(const std::string& args) {
        const std::string out = tree.path("stdout"), err = tree.path("stderr");
        const int raw = std::system((VARNIX_TREE_DIR "varnix-protocol " + args + " >" + out + " 2>" + err).c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileBytes(out), fileBytes(err)};
    }
    std::string savedRun(const std::string& surname, const std::string& answer) {
        start("#numberwork 7 #end\r\n", input("(a)") + input("(b)"));
        exam->student().setName(surname, "Anna", "Bella");
        this->answer(0, "Input=" + answer, 3000);
        this->answer(1, "Input=b");
        exam->ResultHtml(false);
        return exam->protocol()->savedPath();
    }
};

TEST_F(VarnixProtocol, PrintsASavedProtocolReadably) {
    run.studentMode = true;
    const std::string path = savedRun("Sample", "a");
    ASSERT_FALSE(path.empty());
    const ToolRun result = tool(path);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              u8"Экзамен: Paper (Inf), работа 7, файл alg.txt\n"
              u8"Студент: Sample Anna Bella, 05.03.1985, Region, Town, логин iv, специальность 0000\n"
              u8"Начало: 05.03.2009/14:07:09\n"
              u8"Окончание: 05.03.2009/14:07:09\n"
              u8"Результат: 100 (верно 2 из 2), зачтено\n"
              u8"Билет 1 (№0): Правильно, 3 с\n"
              u8"  ответ: a\n"
              u8"Билет 2 (№1): Правильно, 0 с\n"
              u8"  ответ: b\n");
}

TEST_F(VarnixProtocol, CsvHasOneRowPerSavedProtocol) {
    run.studentMode = true;
    savedRun("Sample", "a");
    savedRun("=cmd\"x", "a");
    savedRun("Sample", "a");
    writeBytes(tree.path("Rez/broken/bad.rez"), "not a container");
    const ToolRun result = tool("--csv " + tree.path("Rez"));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              u8"student,exam,date,percentage,mark\n"  // folders in name order: "=cmd_x_AB", "Sample_AB"
              u8"\"'=cmd\"\"x Anna Bella\",\"Paper\",\"05.03.2009/14:07:09\",\"100\",\"зачтено\"\n"
              u8"\"Sample Anna Bella\",\"Paper\",\"05.03.2009/14:07:09\",\"100\",\"зачтено\"\n"
              u8"\"Sample Anna Bella\",\"Paper\",\"05.03.2009/14:07:09\",\"100\",\"зачтено\"\n");
    EXPECT_NE(result.err.find("bad.rez"), std::string::npos) << result.err;
}

TEST_F(VarnixProtocol, WrongArgumentsAndUnreadableFiles) {
    EXPECT_EQ(tool("").status, 2);
    EXPECT_EQ(tool("--bogus").status, 2);
    EXPECT_EQ(tool(tree.path("missing.rez")).status, 1);
}

}  // namespace
