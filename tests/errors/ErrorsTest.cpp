/*
 * Checks how numbered messages are composed, raised and shown. Message puts values into a text,
 * Raise throws the text as the exception kind that belongs to it, and RaiseChained joins an outer
 * message to its cause with <br>. The box functions turn that separator into CR LF before the text
 * reaches the dialogs, so the tag is the internal form of a line break and the control characters
 * are the displayed one.
 */
#include "errors/AppException.h"
#include "errors/MessageBoxes.h"
#include "errors/Messages.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>


TEST(BrToLineBreaks, ReplacesEveryBreakOfLongerTexts) {
    struct Case {
        std::string in, out;
    };
    // The first two cases fix the boundary: a text of four characters is left alone, one of five
    // is converted.
    const Case cases[] = {
        {"<br>", "<br>"},                  // 4 characters: unchanged
        {"a<br>", "a\r\n"},
        {"<br><br>x", "\r\n\r\nx"},
        {"(7) Ошибка при чтении шаблона формы регистрации<br>", "(7) Ошибка при чтении шаблона формы регистрации\r\n"},
        {"a<BR>b<br>", "a<BR>b\r\n"},      // case-sensitive
    };
    for (const Case& c : cases) EXPECT_EQ(brToLineBreaks(c.in), c.out) << c.in;
}

TEST(MessageBoxes, ErrorAndWarningBoxesHaveTheirCaptionsIconsAndBreaks) {
    cScriptedDialogs dialogs;
    showErrorBox(dialogs, "(20) Ошибка при генерации теста<br>(43) x");
    showWarningBox(dialogs, "(21) Не все поля формы регистрации заполнены");
    // The indexing below needs both boxes, so a missing one has to end the test here.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, "Ошибка");
    EXPECT_EQ(dialogs.shown[0].icon, eBoxIcon::Stop);
    // The number is pinned too, since renumbering the enumeration would leave the comparison by
    // name passing.
    EXPECT_EQ(static_cast<unsigned>(dialogs.shown[0].icon), 0x10u);
    EXPECT_EQ(dialogs.shown[0].text, "(20) Ошибка при генерации теста\r\n(43) x");
    EXPECT_EQ(dialogs.shown[1].caption, "Предупреждение");
    EXPECT_EQ(static_cast<unsigned>(dialogs.shown[1].icon), 0x30u);
    EXPECT_EQ(dialogs.shown[1].text, "(21) Не все поля формы регистрации заполнены");
}

TEST(Messages, NumberedTextsWithTheirValuesInOrder) {
    EXPECT_EQ(Message(eMessage::QuestionMissing), "(29) Отсутствует блок с текстом вопроса");
    EXPECT_EQ(Message(eMessage::FileMissing, {"/a/b.vxt"}), "(3) Файл: /a/b.vxt отсутствует");
    EXPECT_EQ(Message(eMessage::ProgramFault), "(-1) Ошибка в коде программы");
    // A value is put in as it stands, even one that looks like a place for a value.
    EXPECT_EQ(Message(eMessage::UnknownTicketKind, {"{}", "2", "3"}), "(42) Неподдерживаемый тип вопроса: {} в Теме №2 Билет №3");
    EXPECT_EQ(Message(eMessage::ParamsUnrecognised), "Не все параметры теста распознаны");  // an inner text: no number
    // Number 0 goes with a text that carries no prefix, whereas -1 is printed like any other
    // number.
    EXPECT_EQ(MessageNumber(eMessage::ParamsUnrecognised), 0);
    EXPECT_EQ(MessageNumber(eMessage::TableTooLarge), 34);
}

TEST(Messages, RaisedAsTheirKindAndCaughtAsTheRoot) {
    // Catching by the root type shows that one handler is enough for different kinds. The fallback
    // text makes the comparison fail if nothing is thrown.
    const auto caught = [](auto raise) -> std::string {
        try {
            raise();
        } catch (const EAppException& e) {
            return e.message();
        }
        return "nothing raised";
    };
    // The kinds a caller selects by.
    EXPECT_THROW(Raise(eMessage::QuestionMissing), ETicketException);
    // EXPECT_THROW also accepts a class derived from the named one, so these lines fix what a
    // handler can catch, not the exact class.
    EXPECT_THROW(Raise(eMessage::FileMissing, {"f"}), EReadExamException);
    EXPECT_THROW(Raise(eMessage::BstFormat), ECryptException);
    EXPECT_THROW(Raise(eMessage::AnswerFailure), ETranslateInputException);
    EXPECT_THROW(Raise(eMessage::ThemeTooSmall, {"1"}), EExamException);
    EXPECT_THROW(Raise(eMessage::TitleBlock), EExamLogoException);
    EXPECT_THROW(Raise(eMessage::ParamsUnrecognised), EExamParamsException);
    EXPECT_THROW(Raise(eMessage::TableTooDeep, {"16"}), ETicketElementException);
    // A chain reads from the outer message to the cause, one break between them.
    EXPECT_EQ(caught([] { RaiseChained(eMessage::TestGeneration, Message(eMessage::ThemeTooSmall, {"2"})); }),
              "(20) Ошибка при генерации теста<br>(43) Требуемое количество билетов для темы: 2 больше, чем имеется в БД");
    // The trailing values fill the outer message; the cause is passed as finished text.
    EXPECT_EQ(caught([] { RaiseChained(eMessage::ExamUnreadable, "(3) x", {"/e.txt"}); }),
              "(10) Ошибка при чтении теста, файл:/e.txt<br>(3) x");
}
