// The code-fragment questions: which sorting method, and which integration method, a freshly
// written program fragment implements.

#include "taskforge/Builders.h"
#include "taskforge/CodeFragments.h"
#include "taskforge/Generators.h"
#include "taskforge/MMixNum.h"

#include <algorithm>

namespace {

// The question and its fragment block: the longest is 726 bytes.
constexpr std::int32_t FragmentQuestionCapacity = 800;

// The menu of `values` (method numbers) with `right` marked as the right one.
std::vector<GString> MethodVariants(const char* const* names, const std::vector<std::int32_t>& values, std::int32_t right) {
    std::vector<GString> variants;
    for (std::int32_t v : values) {
        if (v == right)
            variants.push_back(GVars(names[v]));
        else
            variants.push_back(GVarn(names[v]));
    }
    return variants;
}

// The question text followed by a blank line and the fragment as a preformatted block.
GQuestTabl FragmentQuestion(const char* question, const GString& code) {
    GString text(FragmentQuestionCapacity);
    text.AppendText(question).AppendText("\n\n").AppendText(GCode(code.text()).text());
    return GQuestTabl(text.text());
}

}  // namespace

void GenSortingFragment(Math1Exam& exam, GRandom& random) {
    static const char* const kNames[] = {
        "сортировки простым обменом", "сортировки выбором", "сортировки включением", "сортировки Шелла",
        "быстрой сортировки", "сортировки бинарными включениями", "челночной сортировки",
    };
    using tWriter = void (*)(const GSortingLetters&, GString&);
    static const tWriter kWriters[] = {WriteExchange, WriteSelection, WriteInsertion};
    const std::int32_t r = random.Below(3);
    GString code(CodeCapacity);
    kWriters[r](DrawSortingLetters(random), code);
    const GQuestTabl question = FragmentQuestion(
        "Представленный ниже фрагмент программы может являться частью программы реализующей метод:", code);

    // Four of the seven methods, drawn again until the right one is among them.
    std::vector<std::int32_t> offered;
    while (std::find(offered.begin(), offered.end(), r) == offered.end()) {
        MMixNum run(random, 7, 0);
        offered.clear();
        for (int i = 0; i < 4; ++i) offered.push_back(run.Next());
    }
    exam.AddTicket(GMenu(question, MethodVariants(kNames, offered, r)));
}

void GenIntegrationFragment(Math1Exam& exam, GRandom& random) {
    static const char* const kNames[] = {"метод центральных прямоугольников", "метод трапеций", "метод симпсона"};
    GString code(CodeCapacity);
    const std::int32_t r = WriteIntegration(random, code);
    const GQuestTabl question = FragmentQuestion("Представленный ниже фрагмент программы может являтьсячастью программы "
                                                 "реализующей следующий метод численного интегрирования:",
                                                 code);
    MMixNum order(random, 3, 0);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 3; ++i) values.push_back(order.Next());
    exam.AddTicket(GMenu(question, MethodVariants(kNames, values, r)));
}
