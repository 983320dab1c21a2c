/*
 * Builds a read-only table of expected failures: the file to load, the exact text of its error and
 * the source line to blame. The first call to brokenFixtures() fills the table from a compact list
 * of cases, and later calls return the same object. A case gives a bare file name; the loop turns
 * it into a full path and, where the text holds a placeholder, writes that path into the message
 * as well. The content depends on VARNIX_SOURCE_DIR and on nothing that changes during a run.
 */
#pragma once
// The broken exam sources of tests/fixtures/exams/ (described in its MANIFEST.md) with the
// whole message each fails with when it is loaded and built as a run does: both the loader's
// tests and the exam checker's tests hold them to it.

#include <string>
#include <tuple>
#include <vector>

// Filled by position as path, message, line, so reordering the fields means changing the
// initialiser in the loop below too.
struct sBrokenFixture {
    std::string path;
    std::string message;  // Windows-1251, its chain joined by "<br>"
    int line;             // where the exam checker places it: the failing ticket, theme or tag; 0 for the file
};

// The reference stays valid until static objects are destroyed at exit, so a test can iterate over
// it without copying. Because the function is inline, the source files that include it share one
// table.
inline const std::vector<sBrokenFixture>& brokenFixtures() {
    static const std::vector<sBrokenFixture> fixtures = [] {
        // No separator is inserted between the two parts, so VARNIX_SOURCE_DIR has to end with
        // one.
        const std::string dir = std::string(VARNIX_SOURCE_DIR) + "tests/fixtures/exams/";
        const std::string missingName = "В тексте теста отсутствует тег #name";
        const std::string params = "(96) Ошибка при обработке параметров теста<br>Не все параметры теста распознаны";
        // Ends in "<br>" so that a case can append the cause directly. It names theme 1, ticket 2,
        // and so suits only fixtures whose fault is there; the missing-weight cases blame other
        // tickets and spell out their own prefix.
        const std::string ticket = "(28) Ошибка при генерации билета, Тема #1 , Билет #2<br>";
        // Messages run from the outermost error to the cause, and that order is part of the
        // expected text. The last value is tied to the fixture's layout: adding a line above the
        // fault in a fixture shifts it. The picture library case uses dir directly, because its
        // message names the library file and not the exam.
        const std::tuple<const char*, std::string, int> cases[] = {
            {"broken_unbalanced_math_in_text.txt", "(90) Тег #ttstart или #math несбалансирован", 14},
            {"broken_unbalanced_math.txt", "(90) Тег #math несбалансирован", 14},
            {"broken_math_opened_twice.txt", "(90) Тег #math несбалансирован", 9},
            {"broken_unbalanced_ttstart.txt", "(90) Тег #ttstart несбалансирован", 9},
            {"broken_unknown_kind.txt", "(42) Неподдерживаемый тип вопроса: radio в Теме №1 Билет №3", 25},
            {"broken_params_time_before_estim.txt", params, 1},
            {"broken_params_estim_before_estimtype.txt", params, 1},
            {"broken_params_stray_text.txt", params, 1},
            {"broken_zachet_at_30.txt", params, 1},
            {"broken_title_order.txt", "<file><br>(86) Ошибка в блоке заголовка теста #zast...#end", 2},
            {"broken_no_name.txt", "<file><br>" + missingName, 0},
            {"broken_empty.txt", "<file><br>" + missingName, 0},
            {"broken_binary_junk.txt", "<file><br>" + missingName, 0},
            {"broken_text_after_title.txt", "(87) Невозможно разобрать тест после: Тема №-1 'Заголовок теста' Билет №-1", 7},
            {"broken_text_after_theme.txt",
             "(87) Невозможно разобрать тест после: Тема №2 ' Устройство компьютера' Билет №3", 24},
            {"broken_missing_weight.txt",
             "(28) Ошибка при генерации билета, Тема #1 , Билет #3<br>(93) Пропущен вес вопроса, Тема #1, Билет #3", 19},
            {"broken_missing_weight_next_theme.txt",
             "(28) Ошибка при генерации билета, Тема #2 , Билет #3<br>(93) Пропущен вес вопроса, Тема #2, Билет #3", 20},
            {"broken_nrand_too_large.txt", "(43) Требуемое количество билетов для темы: 2 больше, чем имеется в БД", 18},
            {"broken_ticket_no_question.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(29) Отсутствует блок с текстом вопроса", 14},
            {"broken_ticket_text_after_answer.txt", ticket + "(27) Ошибка при генерации ответа", 14},
            {"broken_ticket_italics.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(85) Последовательность ‘#dec…#norm’  не сбалансирована.", 14},
            {"broken_ticket_stray_tag.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(25) Ошибка в синтаксисе теста.\n Тема #1 , Билет #2", 14},
            {"broken_choice_flag.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>Пропущен флаг правильности ответа", 14},
            {"broken_choice_count.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>Неверное количество символов в ответе", 14},
            {"broken_menu_fewer_variants.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(78) Количество объявленных вариантов не соответствует имеющимся в вопросе", 14},
            {"broken_menu_more_variants.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(27) Ошибка при генерации ответа", 14},
            {"broken_varinput_fields.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(75) Количество объявленных полей для ввода ответа меньше чем имеется в вопросе", 14},
            {"broken_essay_no_maxlength.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(94) Отсутствует определение максимального размера ответа на вопрос типа эссе", 14},
            {"broken_essay_no_phrase.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(95) Не задан верный ответ для вопроса типа 'essay'", 14},
            {"broken_table_too_large.txt", ticket + "(26) Ошибка при генерации текста вопроса<br>(32) Ошибка при генерации графического элемента билета.\n Тема #1 , Билет #2<br>(34) Слишком большая таблица: 200 x 100 (не более 10000 ячеек)", 14},
            {"broken_missing_picture_library.txt",
             "(20) Ошибка при генерации теста<br>(24) Ошибка подключения библиотеки рисунков<br>(30) Файл: " + dir +
                 "schemes.jrs с библиотекой рисунков отсутствует", 2},
        };
        std::vector<sBrokenFixture> all;
        for (const auto& [file, message, line] : cases) {
            // The message is copied out of the constant case, so the replacement below edits this
            // copy alone.
            sBrokenFixture fixture{dir + file, message, line};
            // "<file>" stands for the path as it was given to the loader.
            const std::size_t marker = fixture.message.find("<file>");
            if (marker != std::string::npos)
                fixture.message.replace(marker, 6, "(10) Ошибка при чтении теста, файл:" + fixture.path);
            // Moving comes last because the replacement above still reads fixture.path.
            all.push_back(std::move(fixture));
        }
        return all;
    }();
    return fixtures;
}
