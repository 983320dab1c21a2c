// The exam authors' guide, doc/exam-language.md, held to the program: each of its whole-exam
// examples goes through the real exam checker of the program tree, as an author copies it
// into a file with either line end an editor saves.

#include "support/ProgramTree.h"
#include "text/TextHelpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// A fenced block of the guide marked "```exam" (it must pass the checker) or "```exam-error N"
// (it must fail with message number N).
struct sGuideExample {
    std::size_t line;     // the line of its opening fence, from 1
    int failure;          // N, or 0 for an exam that must pass
    std::string source;   // UTF-8, each line ended by LF
};

std::vector<sGuideExample> guideExamples(const std::string& guide) {
    std::vector<sGuideExample> examples;
    std::istringstream lines(guide);
    std::string line;
    bool inside = false;
    for (std::size_t number = 1; std::getline(lines, line); ++number) {
        if (inside) {
            if (line == "```")
                inside = false;
            else
                examples.back().source += line + "\n";
        } else if (line == "```exam") {
            examples.push_back({number, 0, {}});
            inside = true;
        } else if (line.rfind("```exam-error ", 0) == 0) {
            examples.push_back({number, std::stoi(line.substr(14)), {}});
            inside = true;
        }
    }
    EXPECT_FALSE(inside) << "the block at line " << examples.back().line << " is not closed";
    return examples;
}

// Whether the checker's message, one part of the chain a line, has a part numbered `number`.
bool hasMessage(const std::string& err, int number) {
    const std::string part = "(" + std::to_string(number) + ") ";
    return err.find(u8": ошибка: " + part) != std::string::npos || err.find("\n" + part) != std::string::npos;
}

TEST(Guide, EveryExamExampleFaresWithTheCheckerAsTheGuideSays) {
    cProgramTree tree;
    const std::vector<sGuideExample> examples = guideExamples(fileBytes(VARNIX_SOURCE_DIR "doc/exam-language.md"));
    ASSERT_FALSE(examples.empty());
    const std::string file = tree.path("example.txt");
    for (const sGuideExample& example : examples) {
        for (const char* lineEnd : {"\n", "\r\n"}) {
            writeBytes(file, ReplaceAll(example.source, "\n", lineEnd));
            const sToolRun run = runTool(tree, "varnix-check", "--utf8 --seed 1 " + file);
            const std::string where = "guide line " + std::to_string(example.line) +
                                      (lineEnd[0] == '\r' ? ", CR LF\n" : ", LF\n") + run.err;
            if (example.failure == 0) {
                EXPECT_EQ(run.status, 0) << where;
                EXPECT_EQ(run.out.rfind("OK: ", 0), 0u) << where;
            } else {
                EXPECT_EQ(run.status, 1) << where;
                EXPECT_TRUE(hasMessage(run.err, example.failure)) << where;
            }
        }
    }
}

}  // namespace
