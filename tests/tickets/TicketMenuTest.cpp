/*
 * Checks questions answered by ticking boxes, from the count of variants through shuffling to
 * score and page. The variants are shuffled once, when the ticket is built, and the boxes are
 * numbered by the shuffled order. A request therefore has to name positions in rightAnswers, not
 * positions in the source. Cases either seed the generator to repeat an order or look the
 * positions up.
 */
#include "errors/AppException.h"
#include "random/Random.h"
#include "support/TestFixtures.h"
#include "tickets/TicketMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

struct TicketMenu : cFreshRunState {};

// Variant v0 is right and the others are wrong. A count of 2 gives " #vars v0 #end #varn v1 #end".
std::string variants(int count) {
    std::string blocks;
    for (int i = 0; i < count; ++i) blocks += (i == 0 ? " #vars v" : " #varn v") + std::to_string(i) + " #end";
    return blocks;
}

// The declared count is separate from the blocks, so a case can make the two disagree.
std::unique_ptr<cTicketMenu> menu(sRunState& run, int declared, const std::string& blocks) {
    return std::make_unique<cTicketMenu>(run, " #size " + std::to_string(declared) + " #quest Pick #end" + blocks, 0, 0, -1, -1);
}

// Gives empty text when the ticket is built without an exception, which is how the matching count
// is recognised.
std::string failure(sRunState& run, int declared, const std::string& blocks) {
    return failureOf<ETicketException>([&] { menu(run, declared, blocks); });
}

TEST_F(TicketMenu, DeclaredCountMustMatchTheVariantBlocks) {
    EXPECT_EQ(failure(run, 3, variants(3)), "");
    // One block too few is reported as a count that does not match, while one too many is text
    // left over after the last expected variant and gets number 27.
    EXPECT_EQ(failure(run, 3, variants(2)), "(26) Ошибка при генерации текста вопроса<br>(78) Количество объявленных вариантов не соответствует имеющимся в вопросе");
    EXPECT_EQ(failure(run, 3, variants(4)), "(26) Ошибка при генерации текста вопроса<br>(27) Ошибка при генерации ответа");
    // Here the second variant is missing too, but there is text in its place, so it is reported as
    // unreadable and not as a wrong count.
    EXPECT_EQ(failure(run, 2, variants(1) + " junk"),
              "(26) Ошибка при генерации текста вопроса<br>(27) Ошибка при генерации ответа");
    // A huge declared count over unreadable text fails at once instead of counting up to it.
    EXPECT_EQ(failure(run, 2000000000, " junk text"),
              "(26) Ошибка при генерации текста вопроса<br>(27) Ошибка при генерации ответа");
    EXPECT_EQ(failure(run, -1, ""), "(26) Ошибка при генерации текста вопроса<br>(78) Количество объявленных вариантов не соответствует имеющимся в вопросе");
}

TEST_F(TicketMenu, VariantsAreShuffledOnceAndShownWithCheckBoxes) {
    // The ticket draws its order from the generator of the run, so the seed must be set before the
    // ticket is built.
    run.random.seed(7);
    auto ticket = menu(run, 5, variants(5));
    std::vector<std::string> sorted = ticket->rightAnswers();
    // Sorting takes the shuffled order out of the comparison. The flag comes first in each entry,
    // so the wrong variants sort before the right one.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"n v1", "n v2", "n v3", "n v4", "s v0"}));
    // The source text keeps the order in which the variants were written, whatever order is
    // displayed.
    EXPECT_EQ(ticket->rightAnswerSource(),
              "#vars  v0 #end\r\n#varn  v1 #end\r\n#varn  v2 #end\r\n#varn  v3 #end\r\n#varn  v4 #end\r\n");
    // The same seed gives the same order; the page lists the variants in it.
    run.random.seed(7);
    // Seeding again is necessary because building the first ticket has already used up numbers
    // from the generator.
    EXPECT_EQ(menu(run, 5, variants(5))->rightAnswers(), ticket->rightAnswers());
    const std::string& html = ticket->questionHtml();
    // Each box is named by its variant.
    const std::string first = ticket->rightAnswers()[0].substr(2), last = ticket->rightAnswers()[4].substr(2);
    // Position 0 means that nothing precedes the question. The label is the variant text without
    // the flag and the blank, which substr(2) removes.
    EXPECT_EQ(html.find("Pick<LEFT><BR><INPUT TYPE='CHECKBOX' NAME='bmenu0' VALUE=\"Select\" aria-label=\"" + first +
                        "\">" + first),
              0u);
    EXPECT_NE(html.find("NAME='bmenu4' VALUE=\"Select\" aria-label=\"" + last + "\">" + last + "</LEFT>"),
              std::string::npos);
}

TEST_F(TicketMenu, TickedBoxesAreReadInOrderAndCheckedLikeChoices) {
    auto three = menu(run, 3, variants(3));
    // A browser does not send boxes that are not ticked. The missing bmenu1 must therefore become
    // an empty entry, so that the later ones keep their positions.
    three->ReadAnswer("THEORYSHOW=hidden&bmenu0=Select&bmenu2=Select", false);
    EXPECT_EQ(three->studentAnswers(), (std::vector<std::string>{"Select", "", "Select"}));

    // Variants " a" and " b" are right, " c" is wrong; requests tick them by display position.
    auto ticket = std::make_unique<cTicketMenu>(run, " #size 3 #quest q #end #vars a #end #vars b #end #varn c #end", 0, 0, -1, -1);
    const std::vector<std::string>& shown = ticket->rightAnswers();
    // Turns variant texts into box names by looking up where each was placed. No seed is set here,
    // so the positions are not known beforehand.
    const auto request = [&](const std::vector<std::string>& ticked) {
        std::string text = "THEORYSHOW=hidden";
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (std::find(ticked.begin(), ticked.end(), shown[i].substr(2)) != ticked.end())
                text += "&bmenu" + std::to_string(i) + "=Select";
        return text;
    };
    struct Case {
        std::vector<std::string> ticked;
        double score;
        bool partial;
    };
    // A full score needs both right variants and no other. The partial flag only needs one right
    // variant among the ticked ones, so it is also set when everything is ticked.
    const Case cases[] = {
        {{"a", "b"}, 1, true}, {{"a"}, 0, true}, {{"a", "b", "c"}, 0, true}, {{"c"}, 0, false}, {{}, 0, false},
    };
    for (const Case& c : cases) {
        ticket->ReadAnswer(request(c.ticked), false);
        // Begins as the opposite of what is expected, so a Check that leaves the flag alone is
        // noticed.
        bool partial = !c.partial;
        EXPECT_EQ(ticket->Check(&partial), c.score) << c.ticked.size();
        EXPECT_EQ(partial, c.partial) << c.ticked.size();
    }

    ticket->ReadAnswer(request({"a", "c"}), true);
    const std::string answer = ticket->StudentAnswer();
    // The answer lists the ticked variants in display order, which depends on the shuffle, so both
    // orders are accepted. Only the flag is removed, and the blank before each text stays.
    EXPECT_TRUE(answer == " a\n c" || answer == " c\n a") << answer;
    const std::string page = ticket->Render("#TICKET#", false);
    // Once the answer is checked every box is disabled, ticked or not.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NE(page.find("NAME='bmenu" + std::to_string(i) + "' disabled='disabled' VALUE=\"Select\""),
                  std::string::npos);
    std::size_t ticked = 0;
    // Counts the boxes drawn as ticked. The leading quote ties the word to the end of a value
    // attribute, so the same word elsewhere in the page is not counted.
    for (std::size_t at = page.find("\"Checked>"); at != std::string::npos; at = page.find("\"Checked>", at + 1))
        ++ticked;
    EXPECT_EQ(ticked, 2u);
}

}  // namespace
