/*
 * Parses the title block of an exam and checks what is made of it: the title page and the one-line
 * header. The constructor reads the tagged lines and refuses a malformed block with failure 86.
 * TitlePage then fills Logo.vxt with the parsed values, and HeaderLine joins speciality and
 * author; a caption passed by the caller overrides the speciality in both.
 */
#include "errors/AppException.h"
#include "source/ExamLogo.h"
#include "storage/Container.h"
#include "support/ProgramTree.h"

#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct ExamLogo : cFreshRunState {};

}  // namespace

TEST_F(ExamLogo, ReadsItsLinesInOrderAndKeepsThemAsRead) {
    // The blank after each tag stays in the value, while the one before #end is dropped. The
    // outputs further down carry that leading blank too.
    const cExamLogo logo(" #delko ЦДО #end #vuz Университет #end #kaf Кафедра #end #examname Тест #end"
                         " #spec Информатика #end #ranva Автор #end #virsk Город, 2026 #end");
    EXPECT_EQ(logo.delko(), " ЦДО");
    EXPECT_EQ(logo.vuz(), " Университет");
    EXPECT_EQ(logo.kaf(), " Кафедра");
    EXPECT_EQ(logo.examName(), " Тест");
    EXPECT_EQ(logo.speciality(), " Информатика");
    EXPECT_EQ(logo.ranva(), " Автор");
    EXPECT_EQ(logo.virsk(), " Город, 2026");
}

TEST_F(ExamLogo, LinesOutOfOrderOrStrayTextGive86) {
    // Lines may be left out but not swapped, and nothing may follow the last #end.
    for (const char* text : {" #kaf K #end #vuz V #end", " #examname N #end anything"}) {
        try {
            cExamLogo logo(text);
            // Records the failure without leaving the loop, so the second text is still tried.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EExamLogoException& e) {
            EXPECT_EQ(e.message(), "(86) Ошибка в блоке заголовка теста #zast...#end");
        }
    }
}

TEST_F(ExamLogo, TitlePageFillsTheTemplate) {
    // #VUZ# stands here three times because only the first two are filled; the third has to stay
    // as it is. Lines the block lacks give empty values.
    writeContainer(tree.path("HtmlTemplates/Logo.vxt"),
                   "#VUZ#|#DELKO#|#VUZ#|#KAF#|#NAME#|#SPEC#|#RANVA#|#VIRSK#|#VUZ#", tree.installation().crypt());
    const cExamLogo onlyName(" #examname Тест #end");
    EXPECT_EQ(withoutPadding(onlyName.TitlePage(run, "")), "|||| Тест||||#VUZ#");
    const cExamLogo logo(" #vuz V #end #spec S #end");
    EXPECT_EQ(withoutPadding(logo.TitlePage(run, "")), " V|| V||| S|||#VUZ#");
    EXPECT_EQ(withoutPadding(logo.TitlePage(run, "Вступительное испытание")), " V|| V|||Вступительное испытание|||#VUZ#");

    writeContainer(tree.path("HtmlTemplates/Logo.vxt"), "<p>#VUZ#</p>", tree.installation().crypt());
    EXPECT_EQ(withoutPadding(logo.TitlePage(run, "")), "<p> V</p>");  // the second "#VUZ#" is not there
}

TEST_F(ExamLogo, MissingTemplateGives11WithTheReadersMessage) {
    std::filesystem::remove(tree.path("HtmlTemplates/Logo.vxt"));
    try {
        // The block itself is valid, so the failure comes from TitlePage. Its message wraps the
        // reader's own numbered one after the line break.
        cExamLogo(" #examname N #end").TitlePage(run, "");
        FAIL();
    } catch (const EExamLogoException& e) {
        EXPECT_EQ(e.message(), "(11) Ошибка при чтении шаблона формы заставки<br>(3) Файл: " + tree.dir() +
                                   "HtmlTemplates/Logo.vxt отсутствует");
    }
}

TEST_F(ExamLogo, HeaderLineTakesTheQuotedDisciplineTitle) {
    struct Case {
        const char* spec;
        const char* caption;
        const char* line;
    };
    // A quoted title is taken with its quotes and the words around it fall away. Without a closing
    // quote the text runs to the end, and without any quote the whole speciality is used. A
    // caption replaces the entire line, author included.
    const Case cases[] = {
        {" Дисциплина \"Основы информатики\" (экзамен)", "", "\"Основы информатики\"<BR> Автор"},
        {" Дисциплина \"Основы информатики", "", "\"Основы информатики<BR> Автор"},
        {" Информатика", "", " Информатика<BR> Автор"},
        {" Дисциплина \"X\"", "Вступительное испытание по направлению 01", "Вступительное испытание по направлению 01"},
    };
    for (const Case& c : cases) {
        const cExamLogo logo(std::string(" #spec") + c.spec + " #end #ranva Автор #end");
        EXPECT_EQ(logo.HeaderLine(c.caption), c.line) << c.spec;
    }
}
