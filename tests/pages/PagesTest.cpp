/*
 * Checks the text the page builders return for a given run state. Short strings with fields such
 * as #BASEPATH# go to finishPage and the whole result is compared, so an unfilled field shows up
 * as well as a wrong one. The error page is built from a template container in the fixture's
 * program tree, which the tests rewrite, remove or leave as delivered.
 */
#include "pages/ErrorPage.h"
#include "pages/FinishPage.h"
#include "storage/Container.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct PageFinishing : cFreshRunState {
};

struct ErrorPage : cFreshRunState {
};

}  // namespace

TEST_F(PageFinishing, SkinAddressAtMostTwiceAndEveryClassField) {
    // The third #BASEPATH# is there to stay unfilled, since the skin address goes in twice at
    // most, while both #STUDCLASS# places are filled.
    const std::string page = finishPage("#BASEPATH#a.css #BASEPATH#b.js #BASEPATH#c.png "
                                        "<p class='#STUDCLASS#'></p><p class='#STUDCLASS#'></p>"
                                        "#CHECKERCLASS#|#NOTCHECKERCLASS#|#DEMOCLASS#|#NOTDEMOCLASS#|#ENTRANTCLASS#",
                                        run, false, false);
    const std::string skin = "file://" + tree.dir() + "HtmlTemplates/Skins/Default/";
    // In a fresh run #DEMOCLASS# is empty and #NOTDEMOCLASS# is hidden, so #DEMOCLASS# belongs on
    // what has to disappear in demo mode.
    EXPECT_EQ(page, skin + "a.css " + skin + "b.js #BASEPATH#c.png <p class='hidden'></p><p class='hidden'></p>"
                                             "hidden|||hidden|hidden");
}

TEST_F(PageFinishing, TheSkinAddressOfAProgramDirectoryOfAnyNameIsPercentEncoded) {
    const cProgramTree awkward(u8"a #1 100% \"Тест\"");
    // The part before the awkward name is taken as it stands, so the expected address encodes
    // nothing but that name.
    const std::string temporary = awkward.dir().substr(0, awkward.dir().find("a #1"));
    const sRunState awkwardRun(awkward.installation());
    // A Cyrillic letter is written as its two UTF-8 bytes, Т as %D0%A2, and the percent sign
    // itself becomes %25.
    EXPECT_EQ(finishPage("#BASEPATH#varnix.css", awkwardRun, false, false),
              "file://" + temporary + "a%20%231%20100%25%20%22%D0%A2%D0%B5%D1%81%D1%82%22/HtmlTemplates/Skins/Default/varnix.css");
}

TEST_F(PageFinishing, ModeFields) {
    run.studentListMode = true;
    run.demoMode = true;
    const std::string fields = "#DEBUGMODE#|#SOLVETEST#|#STUDMODE#|#ENTRANTMODE#|#DEMOMODE#|#STUDCLASS#|#DEMOCLASS#|"
                               "#NOTDEMOCLASS#|#STUDMODE#";
    // No parameter block read: demo mode is not reported to the page, but the classes follow it.
    EXPECT_EQ(finishPage(fields, run, false, false), "false|false|true|false|false||hidden||#STUDMODE#");
    // With both arguments true the second and fifth fields turn true. #STUDMODE# is filled once,
    // so its repeat at the end stays.
    EXPECT_EQ(finishPage(fields, run, true, true), "false|true|true|false|true||hidden||#STUDMODE#");
}

TEST_F(PageFinishing, TheLauncherClassesFollowTheLauncherMode) {
    const std::string fields = "#LAUNCHERCLASS#|#NOTLAUNCHERCLASS#|#LAUNCHERCLASS#";
    EXPECT_EQ(finishPage(fields, run, false, false), "hidden||hidden");
    run.launcherMode = true;
    EXPECT_EQ(finishPage(fields, run, false, false), "|hidden|");
}

TEST_F(ErrorPage, FillsTheFirstTextFieldOfTheTemplate) {
    writeContainer(tree.path("HtmlTemplates/Error.vxt"), "<html><p>#TEXT#</p><p>#TEXT#</p></html>", tree.installation().crypt());
    EXPECT_EQ(withoutPadding(CriticalErrorPage(run, "(43) Требуемое количество билетов для темы: 1 больше, чем имеется в БД")),
              "<html><p>(43) Требуемое количество билетов для темы: 1 больше, чем имеется в БД</p>"
              "<p>#TEXT#</p></html>");
}

TEST_F(ErrorPage, MissingTemplateGivesMessage8WithTheReadersCause) {
    std::filesystem::remove(tree.path("HtmlTemplates/Error.vxt"));
    // Without a template the reader's message 3 is appended to message 8, and the message that was
    // to be reported is not shown.
    EXPECT_EQ(CriticalErrorPage(run, "(43) the message being reported"),
              "(8) Ошибка при чтении шаблона формы критической ошибки<br>(3) Файл: " + tree.dir() +
                  "HtmlTemplates/Error.vxt отсутствует");
}

TEST_F(ErrorPage, DeliveredTemplateShowsTheMessage) {
    const std::string page = CriticalErrorPage(run, "(87) Невозможно разобрать тест после: Тема №1");
    EXPECT_NE(page.find("(87) Невозможно разобрать тест после: Тема №1"), std::string::npos);
    // As one field is filled at most, none left over means the delivered template has no second
    // one.
    EXPECT_EQ(page.find("#TEXT#"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
}
