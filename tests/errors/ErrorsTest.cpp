#include "errors/AppException.h"
#include "errors/MessageBoxes.h"
#include "storage/Container.h"
#include "support/ProgramTree.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(BrToLineBreaks, ReplacesEveryBreakOfLongerTexts) {
    struct sCase {
        std::string in, out;
    };
    const sCase cases[] = {
        {"<br>", "<br>"},                  // 4 characters: unchanged
        {"a<br>", "a\r\n"},
        {"<br><br>x", "\r\n\r\nx"},
        {"(7) Ошибка при чтении шаблона формы регистрации<br>", "(7) Ошибка при чтении шаблона формы регистрации\r\n"},
        {"a<BR>b<br>", "a<BR>b\r\n"},      // case-sensitive
    };
    for (const sCase& c : cases) EXPECT_EQ(brToLineBreaks(c.in), c.out) << c.in;
}

TEST(MessageBoxes, ErrorAndWarningBoxesHaveTheirCaptionsIconsAndBreaks) {
    cScriptedDialogs dialogs;
    showErrorBox(dialogs, "(20) Ошибка при генерации теста<br>(43) x");
    showWarningBox(dialogs, "(21) Не все поля формы регистрации заполнены");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Ошибка");
    EXPECT_EQ(dialogs.shown[0].icon, eBoxIcon::Stop);
    EXPECT_EQ(static_cast<unsigned>(dialogs.shown[0].icon), 0x10u);
    EXPECT_EQ(dialogs.shown[0].text, "(20) Ошибка при генерации теста\r\n(43) x");
    EXPECT_EQ(dialogs.shown[1].caption, "Предупреждение");
    EXPECT_EQ(static_cast<unsigned>(dialogs.shown[1].icon), 0x30u);
    EXPECT_EQ(dialogs.shown[1].text, "(21) Не все поля формы регистрации заполнены");
}

TEST(AppException, KindsKeepTheirMessageAndAreCaughtAsTheRoot) {
    try {
        throw ETicketElementException("(39) Ошибка при обработке формулы<br>");
    } catch (const EAppException& e) {
        EXPECT_EQ(e.message(), "(39) Ошибка при обработке формулы<br>");
    }
}

TEST(CriticalErrorPage, FillsTheFirstTextFieldOfTheTemplate) {
    cProgramTree tree;
    writeContainer(tree.path("HtmlTemplates/Error.vxt"), "<html><p>#TEXT#</p><p>#TEXT#</p></html>");
    EExamException e("(43) Требуемое количество билетов для темы: 1 больше, чем имеется в БД");
    EXPECT_EQ(withoutPadding(e.message()),
              "<html><p>(43) Требуемое количество билетов для темы: 1 больше, чем имеется в БД</p>"
              "<p>#TEXT#</p></html>");
}

TEST(CriticalErrorPage, MissingTemplateGivesMessage8WithTheReadersCause) {
    cProgramTree tree;
    std::filesystem::remove(tree.path("HtmlTemplates/Error.vxt"));
    EExamException e("(43) the message being reported");
    EXPECT_EQ(e.message(), "(8) Ошибка при чтении шаблона формы критической ошибки\n(3) Файл: " + tree.dir() +
                               "HtmlTemplates/Error.vxt отсутствует");
}

TEST(CriticalErrorPage, DeliveredTemplateShowsTheMessage) {
    cProgramTree tree;
    EExamException e("(87) Невозможно разобрать тест после: Тема №1");
    EXPECT_NE(e.message().find("(87) Невозможно разобрать тест после: Тема №1"), std::string::npos);
    EXPECT_EQ(e.message().find("#TEXT#"), std::string::npos);
    EXPECT_NE(e.message().find("</html>"), std::string::npos);
}
