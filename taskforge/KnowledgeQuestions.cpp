// The knowledge questions: r right and w wrong statements drawn from a generator's pool of
// R right and W wrong ones, offered in random order as a menu.

#include "taskforge/Builders.h"
#include "taskforge/Generators.h"
#include "taskforge/MMixNum.h"

#include <array>
#include <cassert>
#include <vector>

namespace {

// One question with its whole pool. The items carry no mark of their own: position alone tells
// right from wrong, so a new right statement goes before the wrong ones and `right` grows with it.
struct sKnowledgeQuestion {
    const char* question;
    std::vector<const char*> items;  // the right ones first
    std::int32_t right;              // R: how many of the items are right
    std::int32_t rightDrawn;         // r
    std::int32_t wrongDrawn;         // w
};

// Draws item indices from two separate runs, 0 to R - 1 and R to R + W - 1, then walks the chosen
// ones in a third shuffled order. With 11 items, R = 7, r = 3 and w = 2, the pools are 0 to 6 and
// 7 to 10, and the menu has five variants.
void GenKnowledgeQuestion(Math1Exam& exam, GRandom& random, const sKnowledgeQuestion& q) {
    const auto wrong = static_cast<std::int32_t>(q.items.size()) - q.right;
    // Drawing more than a pool holds would make Next() return -1, which is no valid index into the
    // items.
    assert(q.rightDrawn <= q.right && q.wrongDrawn <= wrong);
    const GQuestTabl question(q.question);
    // Each run shuffles itself on construction and so advances `random`; reordering these
    // declarations changes the questions a given seed produces.
    MMixNum rightPool(random, q.right, 0);
    MMixNum wrongPool(random, wrong, q.right);
    // Right indices go in first, so the slots below rightDrawn are the right ones; the test in the
    // loop below relies on this.
    std::vector<std::int32_t> slots;
    for (std::int32_t i = 0; i < q.rightDrawn; ++i) slots.push_back(rightPool.Next());
    for (std::int32_t i = 0; i < q.wrongDrawn; ++i) slots.push_back(wrongPool.Next());

    const auto count = static_cast<std::int32_t>(slots.size());
    MMixNum order(random, count, 0);
    std::vector<GString> variants;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t s = order.Next();
        // The buffer has the default capacity of 180, so a statement may have at most 178 bytes
        // before its full stop.
        GString text;
        text.AppendText(q.items[static_cast<std::size_t>(slots[static_cast<std::size_t>(s)])]).AppendText(".");
        // s is a place in `slots`, not an item index: with r = 3, places 0 to 2 are right and 3
        // and 4 are wrong.
        if (s >= q.rightDrawn)
            variants.push_back(GVarn(text.text()));
        else
            variants.push_back(GVars(text.text()));
    }
    exam.AddTicket(GMenu(question, variants));
}

// The eighteen method names of the numerical-methods questions, A to S.
enum eMethod { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, S, MethodCount };
// Indexed by eMethod, so names and enumerators must stay in the same order. An enumerator added
// without a name would leave a null pointer at the end of the array.
constexpr std::array<const char*, MethodCount> kMethods = {
    "Метод Гаусса", "Метод прогонки", "Метод Якоби", "Метод Зейделя", "Метод прямоугольников", "Метод трапеций",
    "Метод Симпсона", "Метод Эйлера", "Методы Рунге-Кутта", "Модифицированный метод Эйлера",
    "Улучшенный метод Эйлера", "Метод Адамса", "Неявный метод Эйлера", "Неявный метод Адамса", "Метод бисекции",
    "Метод половинного деления", "Метод Ньютона", "Метод секущих",
};

// Turns a list of enumerators into an item pool, keeping its order, so the caller puts the right
// methods first.
std::vector<const char*> Methods(std::initializer_list<eMethod> order) {
    std::vector<const char*> names;
    for (eMethod m : order) names.push_back(kMethods[m]);
    return names;
}

}  // namespace

void GenAlgorithmProperties(Math1Exam& exam, GRandom& random) {
    // Eleven statements: the first seven are right, the last four wrong.
    static const sKnowledgeQuestion q{
        "Отметьте обязательные свойства любого алгоритма.",
        {"Наличие исходных данных", "Должен быть сформулирован искомый результат", "Определенность алгоритма",
         "Выполнимость алгоритма", "Массовость алгоритма", "Конечность алгоритма", "Результативность алгоритма",
         "Красота алгоритма", "Изящность алгоритма", "Краткость алгоритма",
         "Должен быть записан на одном из алгоритмических языков"},
        7, 3, 2};
    GenKnowledgeQuestion(exam, random, q);
}

void GenCourseAlgorithms(Math1Exam& exam, GRandom& random) {
    // Thirteen entries, the first six right and seven wrong; three right and two wrong ones are
    // shown.
    static const sKnowledgeQuestion q{
        "С какими алгоритмами Вы познакомились в курсе Информатики?",
        {"Сортировки", "Поиска", "Рекурсивные", "Рекуррентные", "Численные", "Генетические", "Сдваивания",
         "Целочисленные", "Жадные", "Метод Хопфа", "Метод триангуляции", "Симплекс-метод", "Алгоритм зигзага"},
        6, 3, 2};
    GenKnowledgeQuestion(exam, random, q);
}

void GenMachineArithmetic(Math1Exam& exam, GRandom& random) {
    // Ten statements, five of each kind; the last one is two adjacent literals joined into one.
    // Each wrong statement contradicts the right one five places before it, and since the pools
    // are drawn independently, both may appear in one menu.
    static const sKnowledgeQuestion q{
        "Какими особенностями обладает машинная арифметика?",
        {"Конечность множества вещественных чисел в машинном представлении",
         "Существуют наименьшие и наибольшие числа с плавающей точкой",
         "Существует машинная точность равная разнице между 1.0 и следующим по величине вещественным числом",
         "Арифметические операции над вещественными числами обычно приводят к приближенным результатам",
         "Числа с плавающей точкой расположены между нулем и наибольшим значением неравномерно - их больше около 0",
         "Бесконечность множества вещественных чисел в машинном представлении",
         "Значения наименьшего и наибольшего чисел с плавающей точкой не ограничены",
         "Существует машинная точность равная разнице между 0 и следующим по величине вещественным числом",
         "Арифметические операции над вещественными числами обычно приводят к точным  результатам",
         "Числа с плавающей точкой расположены между нулем и наибольшим значением неравномерно - их больше около "
         "наибольшего значения"},
        5, 2, 2};
    GenKnowledgeQuestion(exam, random, q);
}

void GenNumericalMethods(Math1Exam& exam, GRandom& random) {
    // Every row lists all eighteen methods, with those that answer its question moved to the
    // front; the first number is how many they are. The third row, for example, has seven right
    // methods, H to N, and eleven wrong ones. The table is built on the first call and kept.
    static const sKnowledgeQuestion questions[] = {
        {"Какие методы применяются для численного решения систем линейных уравнений?",
         Methods({A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, S}), 4, 2, 3},
        {"Какие методы применяются для численного интегрирования?",
         Methods({E, F, G, A, B, C, D, H, I, J, K, L, M, N, O, P, Q, S}), 3, 1, 3},
        {"Какие методы применяются для численного решения задачи Коши для обыкновенных дифференциальных уравнений?",
         Methods({H, I, J, K, L, M, N, E, F, G, A, B, C, D, O, P, Q, S}), 7, 2, 3},
        {"Какие методы применяются для численного решения нелинейных уравнений?",
         Methods({O, P, Q, S, E, F, G, H, I, J, K, L, M, N, A, B, C, D}), 4, 2, 3},
    };
    // The row is drawn before the pools are shuffled, and the 4 must match the number of rows.
    GenKnowledgeQuestion(exam, random, questions[random.Below(4)]);
}
