// The committed exam sources, loaded and drawn as a run does; each broken one fails with its
// own numbered message.

#include "errors/AppException.h"
#include "exam/Exam.h"
#include "random/Random.h"
#include "platform/Charset.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

const std::string kFixtures = std::string(VARNIX_SOURCE_DIR) + "tests/fixtures/exams/";

struct sLoadable {
    const char* file;
    std::vector<const char*> themeNames;  // in the program's text
    std::vector<std::int32_t> draws;
    std::string kinds;  // kind of each ticket in source order: i input, n numinput, c choice, m menu, v varinput, e essay
    std::vector<std::int32_t> weights;  // empty: all -1
    const char* examName;
    std::int32_t estim;
    const char* numberwork;
    bool printable, solutions, demo;
    std::uint32_t numTagCount;
    bool formulas = false;  // the test cannot be built until formulas can be drawn
};

eTicketKind kindOf(char c) {
    static const std::map<char, eTicketKind> kinds = {{'i', eTicketKind::Input},    {'n', eTicketKind::NumInput},
                                                      {'c', eTicketKind::Choice},   {'m', eTicketKind::Menu},
                                                      {'v', eTicketKind::VarInput}, {'e', eTicketKind::Essay}};
    return kinds.at(c);
}

struct Fixtures : cFreshRunState {
    cProgramTree tree;
};

}  // namespace

TEST_F(Fixtures, LoadableSourcesLoadAndDraw) {
    const sLoadable cases[] = {
        {"informatics.txt",
         {" Системы счисления и кодирование", " Алгоритмы и программирование", " Логика"},
         {2, 2, 1}, "incvmeicimn", {}, " Основы информатики", 70, " ИНФ-12", false, true, false, 16, true},
        {"weighted.txt",
         {" Устройство компьютера", " Информация", " Программирование"},
         {2, 1, 1}, "", {-1, -1, 2, 3, 5, 1, 10, 4}, " Взвешенный тест по информатике", 0, " 3", true, false, false, 11},
        {"demo.txt", {" Единицы информации"}, {1}, "i", {}, " Демонстрация", 0, " demo", false, false, true, 2},
        {"minimal.txt", {""}, {1}, "i", {}, " Минимальный тест", 0, "", false, false, false, 1},
        {"zachet_at_29.txt", {" Единицы информации"}, {1}, "in", {}, " Контрольная работа по информатике", 50,
         " Вариант 17", false, false, false, 5},
    };
    for (const sLoadable& c : cases) {
        SCOPED_TRACE(c.file);
        run = {};
        run.random.seed(7);
        cExam exam(run, "", false);
        exam.student().setExamPath(kFixtures + c.file);
        std::int32_t ticketsRead = 0;
        ASSERT_NO_THROW(exam.Load(kFixtures + c.file));
        EXPECT_EQ(exam.logo()->examName(), c.examName);
        EXPECT_EQ(exam.params()->estim(), c.estim);
        EXPECT_EQ(exam.params()->numberwork(), c.numberwork);
        EXPECT_EQ(exam.params()->printable(), c.printable);
        EXPECT_EQ(exam.hasSolutions(), c.solutions);
        EXPECT_EQ(run.demoMode, c.demo);
        EXPECT_EQ(exam.numTagCount(), c.numTagCount);
        if (c.formulas) {
            EXPECT_NE(failureOf<EExamException>([&] { exam.BuildTest(); })
                          .find("(32) Ошибка при генерации графического элемента билета.\n Тема #1 , Билет #2<br>(39) "
                                "Ошибка при обработке формулы"),
                      std::string::npos);
            continue;
        }
        ASSERT_NO_THROW(exam.BuildTest([&](std::uint32_t, std::int32_t) { ++ticketsRead; }));
        ASSERT_EQ(exam.themes().size(), c.themeNames.size());
        std::size_t testSize = 0;
        for (std::size_t t = 0; t < c.themeNames.size(); ++t) {
            EXPECT_EQ(exam.themes()[t].name(), c.themeNames[t]);
            EXPECT_EQ(exam.themes()[t].count(), c.draws[t]);
            testSize += static_cast<std::size_t>(c.draws[t]);
        }
        ASSERT_EQ(exam.tickets().size(), testSize);
        const std::size_t total = c.kinds.empty() ? c.weights.size() : c.kinds.size();
        EXPECT_EQ(static_cast<std::size_t>(ticketsRead), total);
        std::int32_t previousTheme = 0;
        for (const auto& ticket : exam.tickets()) {
            const auto index = static_cast<std::size_t>(ticket->ticketIndex());
            ASSERT_LT(index, total);
            EXPECT_GE(ticket->themeIndex(), previousTheme) << "drawn theme by theme";
            previousTheme = ticket->themeIndex();
            if (!c.kinds.empty()) {
                EXPECT_EQ(ticket->kind(), kindOf(c.kinds[index])) << "ticket " << index;
            }
            EXPECT_EQ(ticket->weight(), c.weights.empty() ? -1 : c.weights[index]) << "ticket " << index;
        }
    }
}

TEST_F(Fixtures, BrokenSourcesFailWithTheirNumberedMessage) {
    const std::string missingName = "В тексте теста отсутствует тег #name";
    const std::string params = "(96) Ошибка при обработке параметров теста<br>Не все параметры теста распознаны";
    const std::string ticket = "(28) Ошибка при генерации билета, Тема #1 , Билет #2<br>";
    const std::pair<const char*, std::string> cases[] = {
        {"broken_unbalanced_math_in_text.txt", "(90) Тег #ttstart или #math несбалансирован"},
        {"broken_unbalanced_math.txt", "(90) Тег #math несбалансирован"},
        {"broken_math_opened_twice.txt", "(90) Тег #math несбалансирован"},
        {"broken_unbalanced_ttstart.txt", "(90) Тег #ttstart несбалансирован"},
        {"broken_unknown_kind.txt", "(42) Неподдерживаемый тип вопроса: radio в Теме №1 Билет №3"},
        {"broken_params_time_before_estim.txt", params},
        {"broken_params_estim_before_estimtype.txt", params},
        {"broken_params_stray_text.txt", params},
        {"broken_zachet_at_30.txt", params},
        {"broken_title_order.txt", "<file><br>(86) Ошибка в блоке заголовка теста #zast...#end"},
        {"broken_no_name.txt", "<file><br>" + missingName},
        {"broken_empty.txt", "<file><br>" + missingName},
        {"broken_binary_junk.txt", "<file><br>" + missingName},
        {"broken_text_after_title.txt", "(87) Невозможно разобрать тест после: Тема №-1 'Заголовок теста' Билет №-1"},
        {"broken_text_after_theme.txt",
         "(87) Невозможно разобрать тест после: Тема №2 ' Устройство компьютера' Билет №3"},
        {"broken_missing_weight.txt",
         "(28) Ошибка при генерации билета, Тема #1 , Билет #3<br>(93) Пропущен вес вопроса, Тема #1, Билет #3"},
        {"broken_missing_weight_next_theme.txt",
         "(28) Ошибка при генерации билета, Тема #2 , Билет #3<br>(93) Пропущен вес вопроса, Тема #2, Билет #3"},
        {"broken_nrand_too_large.txt", "(43) Требуемое количество билетов для темы: 2 больше, чем имеется в БД"},
        {"broken_ticket_no_question.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(29) Отсутствует блок с текстом вопроса"},
        {"broken_ticket_text_after_answer.txt", ticket + "(27) Ошибка при генерации ответа"},
        {"broken_ticket_italics.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(85) Последовательность ‘#dec…#norm’  не сбалансирована."},
        {"broken_ticket_stray_tag.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(25) Ошибка в синтаксисе теста.\n Тема #1 , Билет #2"},
        {"broken_choice_flag.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>Пропущен флаг правильности ответа"},
        {"broken_choice_count.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>Неверное количество символов в ответе"},
        {"broken_menu_fewer_variants.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(78) Количество объявленных вариантов не соответствует имеющимся в вопросе"},
        {"broken_menu_more_variants.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(27) Ошибка при генерации ответа"},
        {"broken_varinput_fields.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(75) Количество объявленных полей для ввода ответа меньше чем имеется в вопросе"},
        {"broken_essay_no_maxlength.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(94) Отсутствует определение максимального размера ответа на вопрос типа эссе"},
        {"broken_essay_no_phrase.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(95) Не задан верный ответ для вопроса типа 'essay'"},
        {"broken_table_too_large.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(32) Ошибка при генерации графического элемента билета.\n Тема #1 , Билет #2<br>(34) Слишком большая таблица: 200 x 100 (не более 10000 ячеек)"},
        {"broken_missing_picture_library.txt",
         "(20) Ошибка при генерации теста<br>(24) Ошибка подключения библиотеки рисунков<br>(30) Файл: " + kFixtures +
             "schemes.jrs с библиотекой рисунков отсутствует"},
    };
    for (const auto& [file, expected] : cases) {
        const std::string path = kFixtures + file;
        std::string message = expected;
        const std::size_t marker = message.find("<file>");
        if (marker != std::string::npos) message.replace(marker, 6, "(10) Ошибка при чтении теста, файл:" + path);
        std::string failure;
        try {
            cExam exam(run, "", false);
            exam.student().setExamPath(path);
            exam.Load(path);
            exam.BuildTest();
        } catch (const EExamException& e) {
            failure = e.message();
        }
        EXPECT_NE(failure.find(message), std::string::npos)
            << file << "\nexpected: " << cp1251ToUtf8(message) << "\ngot: " << cp1251ToUtf8(failure);
    }
}
