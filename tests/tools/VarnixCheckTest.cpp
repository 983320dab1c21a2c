// The exam checker as authors run it: the real executable of the program tree over the
// committed exam sources and a source of every kind.

#include "platform/Charset.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

namespace {

const std::string kFixtures = std::string(VARNIX_SOURCE_DIR) + "tests/fixtures/exams/";

struct sRun {
    int status;
    std::string out, err;
};

sRun check(const cProgramTree& tree, const std::string& args) {
    const std::string out = tree.path("stdout"), err = tree.path("stderr");
    const std::string command = VARNIX_TREE_DIR "varnix-check " + args + " >" + out + " 2>" + err;
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileBytes(out), fileBytes(err)};
}

TEST(VarnixCheck, ReportsEveryFixtureAsTheLoaderDoes) {
    cProgramTree tree;
    const std::pair<const char*, const char*> sound[] = {
        {"demo.txt", u8"OK: themes 1, tickets 1 (input 1, menu 0, numinput 0, choice 0, varinput 0, essay 0), "
                     u8"formulas 0, pictures 0, test of 1 tickets\n"},
        {"minimal.txt", u8"OK: themes 1, tickets 1 (input 1, menu 0, numinput 0, choice 0, varinput 0, essay 0), "
                        u8"formulas 0, pictures 0, test of 1 tickets\n"},
        {"weighted.txt", u8"OK: themes 3, tickets 8 (input 3, menu 1, numinput 1, choice 1, varinput 1, essay 1), "
                         u8"formulas 0, pictures 0, test of 4 tickets\n"},
        {"zachet_at_29.txt", u8"OK: themes 1, tickets 2 (input 1, menu 0, numinput 1, choice 0, varinput 0, essay 0), "
                             u8"formulas 0, pictures 0, test of 1 tickets\n"},
    };
    for (const auto& [file, report] : sound) {
        const sRun run = check(tree, kFixtures + file);
        EXPECT_EQ(run.status, 0) << file << run.err;
        EXPECT_EQ(run.out, report) << file;
    }
    // Each broken source gives its numbered message, as lines, and exit status 1.
    const std::pair<const char*, const char*> broken[] = {
        {"broken_binary_junk.txt", u8"broken_binary_junk.txt\nВ тексте теста отсутствует тег #name\n"},
        {"broken_empty.txt", u8"broken_empty.txt\nВ тексте теста отсутствует тег #name\n"},
        {"broken_no_name.txt", u8"broken_no_name.txt\nВ тексте теста отсутствует тег #name\n"},
        {"broken_math_opened_twice.txt", u8"(90) Тег #math несбалансирован\n"},
        {"broken_unbalanced_math.txt", u8"(90) Тег #math несбалансирован\n"},
        {"broken_unbalanced_math_in_text.txt", u8"(90) Тег #ttstart или #math несбалансирован\n"},
        {"broken_unbalanced_ttstart.txt", u8"(90) Тег #ttstart несбалансирован\n"},
        {"broken_missing_picture_library.txt", u8"(24) Ошибка подключения библиотеки рисунков\n(30) Файл: "},
        {"broken_missing_weight.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #3\n(93) Пропущен вес вопроса, Тема #1, Билет #3\n"},
        {"broken_missing_weight_next_theme.txt", u8"(28) Ошибка при генерации билета, Тема #2 , Билет #3\n(93)"},
        {"broken_nrand_too_large.txt", u8"(43) Требуемое количество билетов для темы: 2 больше, чем имеется в БД\n"},
        {"broken_params_estim_before_estimtype.txt", u8"(96) Ошибка при обработке параметров теста\nНе все параметры теста распознаны\n"},
        {"broken_params_stray_text.txt", u8"(96) Ошибка при обработке параметров теста\n"},
        {"broken_params_time_before_estim.txt", u8"(96) Ошибка при обработке параметров теста\n"},
        {"broken_zachet_at_30.txt", u8"(96) Ошибка при обработке параметров теста\n"},
        {"broken_text_after_theme.txt", u8"(87) Невозможно разобрать тест после: Тема №2 ' Устройство компьютера' Билет №3\n"},
        {"broken_text_after_title.txt", u8"(87) Невозможно разобрать тест после: Тема №-1 'Заголовок теста' Билет №-1\n"},
        {"broken_title_order.txt", u8"broken_title_order.txt\n(86) Ошибка в блоке заголовка теста #zast...#end\n"},
        {"broken_unknown_kind.txt", u8"(42) Неподдерживаемый тип вопроса: radio в Теме №1 Билет №3\n"},
        {"broken_ticket_no_question.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(26) Ошибка при генерации текста вопроса\n(29) Отсутствует блок с текстом вопроса\n"},
        {"broken_ticket_text_after_answer.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(27) Ошибка при генерации ответа\n"},
        {"broken_ticket_italics.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(26) Ошибка при генерации текста вопроса\n(85) Последовательность ‘#dec…#norm’  не сбалансирована.\n"},
        {"broken_ticket_stray_tag.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(26) Ошибка при генерации текста вопроса\n(25) Ошибка в синтаксисе теста.\n Тема #1 , Билет #2\n"},
        {"broken_choice_flag.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(26) Ошибка при генерации текста вопроса\nПропущен флаг правильности ответа\n"},
        {"broken_choice_count.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(26) Ошибка при генерации текста вопроса\nНеверное количество символов в ответе\n"},
        {"broken_menu_fewer_variants.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(26) Ошибка при генерации текста вопроса\n(78) Количество объявленных вариантов не соответствует имеющимся в вопросе\n"},
        {"broken_menu_more_variants.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(26) Ошибка при генерации текста вопроса\n(27) Ошибка при генерации ответа\n"},
        {"broken_varinput_fields.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(26) Ошибка при генерации текста вопроса\n(75) Количество объявленных полей для ввода ответа меньше чем имеется в вопросе\n"},
        {"broken_essay_no_maxlength.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(26) Ошибка при генерации текста вопроса\n(94) Отсутствует определение максимального размера ответа на вопрос типа эссе\n"},
        {"broken_essay_no_phrase.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(26) Ошибка при генерации текста вопроса\n(95) Не задан верный ответ для вопроса типа 'essay'\n"},
        {"broken_table_too_large.txt", u8"(28) Ошибка при генерации билета, Тема #1 , Билет #2\n(26) Ошибка при генерации текста вопроса\n(32) Ошибка при генерации графического элемента билета.\n Тема #1 , Билет #2\n(34) Слишком большая таблица: 200 x 100 (не более 10000 ячеек)\n"},
        {"broken_standard_explodes.txt", u8"(64) Невозможно сформировать список правильных ответов Тема #1 Билет #2\n(63) Ошибка при обработке ответа\n"},
        // Its formulas cannot be drawn until the formula renderer is part of the program.
        {"informatics.txt", u8"Тема #1 , Билет #2\n(39) Ошибка при обработке формулы\n"},
    };
    for (const auto& [file, message] : broken) {
        const sRun run = check(tree, kFixtures + file);
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_EQ(run.out, "") << file;
        EXPECT_NE(run.err.find(message), std::string::npos) << file << "\n" << run.err;
    }
}

TEST(VarnixCheck, ShowsTheNormalisedSourceAndTheAcceptedAnswers) {
    cProgramTree tree;
    const std::string source = utf8ToCp1251(
        u8"#ZAST #name Проба #end #end\r\n#them #nrand [1] #name Т #end\r\n"
        u8"#num 1 #{#Input #quest Город? #end #stand ({Москва,Moscow}) #end #}\r\n"
        u8"#num 2 #{#choice #show ColorRect(1,2,3) #quest #5sParis #6nLondon #end #}\r\n"
        u8"#num 3 #{#numinput #quest n #end #number [2,5] [0.1] #end #}\r\n"
        u8"#num 4 #{#varinput #size 2 #quest #3___ и #3___ #end #stand (a{b,c}) #end #stand x #end #}\r\n"
        u8"#num 5 #{#menu #size 1 #quest m #end #vars да #end #}\r\n"
        u8"#num 6 #{#essay #quest e #end #maxlength 100 #end #stand (Закон {Ома,Кирхгофа}) #end #}\r\n");
    writeBytes(tree.path("exam.txt"), source);
    ASSERT_EQ(std::system((VARNIX_TREE_DIR "varnix-pack pack " + tree.path("exam.txt") + " " + tree.path("exam.vxt")).c_str()), 0);

    const sRun answers = check(tree, "--answers " + tree.path("exam.vxt"));
    EXPECT_EQ(answers.status, 0) << answers.err;
    EXPECT_EQ(answers.out,
              u8"ticket 1 input\n  standard 1:\n    москва\n    moscow\n"
              u8"ticket 2 choice\n  s Paris\n  n London\n"
              u8"ticket 3 numinput\n  value 2.5 tolerance 0.1\n"
              u8"ticket 4 varinput\n  standard 1:\n    ab\n    ac\n  standard 2:\n    x\n"
              u8"ticket 5 menu\n  s  да\n"
              u8"ticket 6 essay\n  standard 1:\n    законома\n    законкирхгофа\n");

    const sRun normalised = check(tree, "--normalised " + tree.path("exam.txt"));
    EXPECT_EQ(normalised.status, 0);
    EXPECT_EQ(normalised.out.find(u8" #zast #examname Проба #end #end"), 0u) << normalised.out;
    EXPECT_NE(normalised.out.find(u8"#{ #input #quest Город? #end"), std::string::npos);

    EXPECT_EQ(check(tree, "--answers").status, 2);
    EXPECT_EQ(check(tree, "--bogus " + tree.path("exam.txt")).status, 2);
    const sRun missing = check(tree, tree.path("none.txt"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find(u8"(10) Ошибка при чтении теста, файл:"), std::string::npos) << missing.err;
}

}  // namespace
