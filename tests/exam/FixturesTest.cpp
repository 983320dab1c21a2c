// The committed exam sources, loaded and drawn as a run does; each broken one fails with its
// own numbered message.

#include "errors/AppException.h"
#include "exam/Exam.h"
#include "platform/Charset.h"
#include "support/BrokenFixtures.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// Nothing is inserted before "tests", so the directory macro has to end with a separator.
const std::string kFixtures = std::string(VARNIX_SOURCE_DIR) + "tests/fixtures/exams/";

// What one source must yield after Load and BuildTest. Either kinds or weights has to be filled,
// because the longer check of the source's ticket total takes its number from one of them.
struct Loadable {
    const char* file;
    std::vector<const char*> themeNames;  // in the program's text
    // Tickets drawn per theme, parallel to themeNames. Their sum is the size of the test, which
    // can be smaller than the source: informatics.txt draws 2 + 2 + 1 = 5 of its 11 tickets.
    std::vector<std::int32_t> draws;
    std::string kinds;  // kind of each ticket in source order: i input, n numinput, c choice, m menu, v varinput, e essay
    // Indexed like kinds by the ticket's place in the source, not by its place in the test.
    std::vector<std::int32_t> weights;  // empty: all -1
    const char* examName;
    std::int32_t estim;
    const char* numberwork;
    bool printable, solutions, demo;
    // Counts every tag that begins with #num, not just tickets. The 16 of informatics.txt fits 11
    // ticket tags, one #numberwork, and a #numinput with its #number for each of the two n
    // tickets.
    std::uint32_t numTagCount;
    std::size_t formulas = 0, pictures = 0;  // images written while the tickets are built
};

eTicketKind kindOf(char c) {
    static const std::map<char, eTicketKind> kinds = {{'i', eTicketKind::Input},    {'n', eTicketKind::NumInput},
                                                      {'c', eTicketKind::Choice},   {'m', eTicketKind::Menu},
                                                      {'v', eTicketKind::VarInput}, {'e', eTicketKind::Essay}};
    // at() throws on a letter outside the table, so a typing error in a case fails the test
    // instead of passing as some kind.
    return kinds.at(c);
}

struct Fixtures : cFreshRunState {};

}  // namespace

TEST_F(Fixtures, LoadableSourcesLoadAndDraw) {
    const Loadable cases[] = {
        {"informatics.txt",
         {" Системы счисления и кодирование", " Алгоритмы и программирование", " Логика"},
         {2, 2, 1}, "incvmeicimn", {}, " Основы информатики", 70, " ИНФ-12", false, true, false, 16, 4},
        {"pictures.txt", {" Рисунки и формулы"}, {3}, "inm", {}, " Графики и схемы", 0, " 3", false, false, false, 6, 3, 3},
        {"weighted.txt",
         {" Устройство компьютера", " Информация", " Программирование"},
         {2, 1, 1}, "", {-1, -1, 2, 3, 5, 1, 10, 4}, " Взвешенный тест по информатике", 0, " 3", true, false, false, 11},
        {"demo.txt", {" Единицы информации"}, {1}, "i", {}, " Демонстрация", 0, " demo", false, false, true, 2},
        {"minimal.txt", {""}, {1}, "i", {}, " Минимальный тест", 0, "", false, false, false, 1},
        {"zachet_at_29.txt", {" Единицы информации"}, {1}, "in", {}, " Контрольная работа по информатике", 50,
         " Вариант 17", false, false, false, 5},
    };
    // A failed ASSERT leaves the whole test function, so the cases after it are not run; the trace
    // names the source that stopped it.
    for (const Loadable& c : cases) {
        SCOPED_TRACE(c.file);
        // A new run state for each source, since demoMode and the lists of formulas and pictures
        // would otherwise carry over from the previous one. It is replaced before the exam that
        // refers to it is built.
        run = sRunState(tree.installation());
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
        // The callback runs for each ticket read from the source, drawn or not, so the count is
        // compared with the source total and not with the test size.
        ASSERT_NO_THROW(exam.BuildTest([&](std::uint32_t, std::int32_t) { ++ticketsRead; }));
        ASSERT_EQ(run.formulas.size(), c.formulas);
        ASSERT_EQ(run.pictures.size(), c.pictures);
        // The images have to be looked for while the exam is alive, because its end empties the
        // image folder.
        for (std::size_t i = 0; i < c.formulas; ++i)
            EXPECT_TRUE(std::filesystem::exists(tree.image("frml" + std::to_string(i) + ".jpg")));
        for (std::size_t i = 0; i < c.pictures; ++i)
            EXPECT_TRUE(std::filesystem::exists(tree.image("pic" + std::to_string(i) + ".jpg")));
        // Checked before the loop, which indexes the themes by the expected count.
        ASSERT_EQ(exam.themes().size(), c.themeNames.size());
        std::size_t testSize = 0;
        for (std::size_t t = 0; t < c.themeNames.size(); ++t) {
            EXPECT_EQ(exam.themes()[t].name(), c.themeNames[t]);
            EXPECT_EQ(exam.themes()[t].count(), c.draws[t]);
            testSize += static_cast<std::size_t>(c.draws[t]);
        }
        ASSERT_EQ(exam.tickets().size(), testSize);
        // weighted.txt leaves kinds empty, so its total is the 8 weights.
        const std::size_t total = c.kinds.empty() ? c.weights.size() : c.kinds.size();
        EXPECT_EQ(static_cast<std::size_t>(ticketsRead), total);
        std::int32_t previousTheme = 0;
        for (const auto& ticket : exam.tickets()) {
            const auto index = static_cast<std::size_t>(ticket->ticketIndex());
            // Guards the lookups in kinds and weights below.
            ASSERT_LT(index, total);
            // Order inside a theme is random, but the theme index may only stay the same or grow.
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
    for (const sBrokenFixture& broken : brokenFixtures()) {
        // Stays empty if nothing is thrown, and then differs from the expected message, so a
        // source that loads by mistake is reported.
        std::string failure;
        try {
            cExam exam(run, "", false);
            exam.student().setExamPath(broken.path);
            exam.Load(broken.path);
            // Belongs to the same try block, as some faults come to light only when the tickets
            // are built.
            exam.BuildTest();
        } catch (const EExamException& e) {
            failure = e.message();
        }
        // The comparison uses the program's own encoding; the conversion to UTF-8 only makes the
        // output readable.
        EXPECT_EQ(failure, broken.message)
            << broken.path << "\nexpected: " << cp1251ToUtf8(broken.message) << "\ngot: " << cp1251ToUtf8(failure);
    }
}
