/*
 * Covers the result page and the saved protocol behind it. A run is started, its tickets are
 * answered, and ResultHtml marks the test and returns the page. FindSavedProtocol later finds the
 * stored result by student and work number, so that another exam object can show it again. Without
 * a title page there is no protocol, and so neither a page nor a file.
 */
#include "errors/AppException.h"
#include "results/ProtocolDocument.h"
#include "results/SavedProtocol.h"
#include "support/ProtocolRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct ResultHtml : ProtocolRun {};

TEST_F(ResultHtml, GivesThePageOnceAndThenNothing) {
    run.studentMode = true;
    start("#numberwork 7 #end\r\n", input("(a)"));
    answer(0, "Input=a");
    const std::string page = exam->ResultHtml(false);
    EXPECT_NE(page.find("<font color='#ff0000'>зачтено</font>"), std::string::npos);
    EXPECT_NE(page.find(exam->protocol()->savedPath()), std::string::npos);
    EXPECT_EQ(page.find("#BASEPATH#"), std::string::npos);  // finished for showing
    EXPECT_EQ(exam->ResultHtml(false), "");
}

TEST_F(ResultHtml, NoTitlePageMeansNoProtocol) {
    run.studentMode = true;
    start("", input("(a)"), false);
    answer(0, "Input=a");
    EXPECT_EQ(exam->protocol(), nullptr);
    EXPECT_EQ(exam->ResultHtml(false), "");
    // The exam is destroyed before the folder is checked, so a file written at its end would be
    // noticed as well.
    exam.reset();
    EXPECT_TRUE(savedFiles().empty());
}

TEST_F(ResultHtml, SavedResultIsFoundAndShownAgain) {
    run.studentMode = true;
    start("#numberwork  7  #end\r\n", input("(a)") + input("(b)"));
    answer(0, "Input=a");
    answer(1, "Input=b");
    const std::string first = exam->ResultHtml(false);
    const std::string saved = exam->protocol()->savedPath();
    ASSERT_FALSE(saved.empty());

    // A later run of the same student finds it by the exam's work number.
    cExam later(run, "", false);
    // The later exam is never loaded; the student's data, including the exam path, is all it has
    // to find the result with.
    later.student() = exam->student();
    std::string path;
    ASSERT_TRUE(FindSavedProtocol(run, later.student(), path));
    EXPECT_EQ(path, saved);
    EXPECT_EQ(later.ResultHtml(true), first);

    // Another exam's work number does not match.
    writeBytes(tree.path("Lib/other.txt"), "#numberwork 8 #end\r\n#zast #name P #end #end\r\n");
    // Changing the path alone ends the match.
    later.student().setExamPath(tree.path("Lib/other.txt"));
    EXPECT_FALSE(FindSavedProtocol(run, later.student(), path));
    // path still held the earlier result, so a failed search has to clear it.
    EXPECT_EQ(path, "");
}

TEST_F(ResultHtml, MissingResultTemplateIsTheMarkingFailure) {
    run.studentMode = true;
    start("", input("(a)"));
    answer(0, "Input=a");
    std::filesystem::remove(tree.path("HtmlTemplates/GraduationSchool.vxt"));
    const std::string failure = failureOf<EExamException>([&] { exam->ResultHtml(false); });
    // rfind with position 0 can only match at the start, so 66 must be the outermost message.
    EXPECT_EQ(failure.rfind("(66) Ошибка при вычислении общей оценки<br>(12) Ошибка при чтении шаблона формы результата<br>", 0),
              0u)
        << failure;
    EXPECT_EQ(savedFiles().size(), 1u);  // the result itself is kept
}

}  // namespace
