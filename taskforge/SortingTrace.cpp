// The sorting-trace question: a row of eight numbers after k passes of a sorting method, and
// the row after the next pass as the answer.

#include "taskforge/SortingTrace.h"

#include "taskforge/Builders.h"
#include "taskforge/Generators.h"

#include <algorithm>
#include <utility>

namespace {

// Performs pass i, from 1 to 7, in place. Starting from 8 7 6 5 4 3 2 1, pass 1 gives 1 8 7 6 5 4
// 3 2 by bubble, 1 7 6 5 4 3 2 8 by selection and 7 8 6 5 4 3 2 1 by insertion.
void Pass(eSortMethod method, GRow& a, std::size_t i) {
    switch (method) {
    case eSortMethod::Bubble:
        // The index is unsigned, so i must be at least 1: it keeps a[j - 1] in range and lets the
        // loop end.
        for (std::size_t j = a.size() - 1; j >= i; --j)
            if (a[j] < a[j - 1]) std::swap(a[j], a[j - 1]);
        break;
    case eSortMethod::Selection:
        // min_element gives the first of equal smallest values.
        std::swap(a[i - 1], *std::min_element(a.begin() + static_cast<std::ptrdiff_t>(i - 1), a.end()));
        break;
    case eSortMethod::Insertion: {
        // Saved first, because the shift overwrites a[i].
        const std::int32_t key = a[i];
        std::size_t j = i;
        for (; j > 0 && a[j - 1] > key; --j) a[j] = a[j - 1];
        a[j] = key;
        break;
    }
    }
}

// Every value followed by one blank.
void AppendSpaced(GString& text, const GRow& row) {
    for (std::int32_t value : row) text.AppendInt(value).AppendText(" ");
}

// The values joined by ";".
void AppendJoined(GString& text, const GRow& row) {
    for (std::size_t i = 0; i < row.size(); ++i) (i > 0 ? text.AppendText(";") : text).AppendInt(row[i]);
}

}  // namespace

GTrace SortingTrace(eSortMethod method, const GRow& start) {
    GTrace trace{start};
    for (std::size_t i = 1; i < trace.size(); ++i) {
        // Each pass works on a copy of the row before, so all the intermediate rows survive.
        trace[i] = trace[i - 1];
        Pass(method, trace[i], i);
    }
    return trace;
}

void GenSortingTrace(Math1Exam& exam, GRandom& random) {
    static const char* const kPhrases[] = {
        " итераций сортировки методом пузырьком массива имеет вид ",
        " итераций сортировки простым выбором массива имеет вид ",
        " итераций сортировки методом простого включения массива имеет вид ",
    };
    // The number selects both the method and its phrase, so kPhrases must follow the order of
    // eSortMethod.
    const std::int32_t r = random.Below(3);
    GRow start{};
    // Draws 11 to 98 until eight different values are found. Only the filled part is searched, and
    // a repeated value is dropped without advancing `drawn`.
    for (std::size_t drawn = 0; drawn < start.size();) {
        const std::int32_t v = 11 + random.Below(88);
        if (std::find(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(drawn), v) ==
            start.begin() + static_cast<std::ptrdiff_t>(drawn))
            start[drawn++] = v;
    }
    const GTrace trace = SortingTrace(static_cast<eSortMethod>(r), start);
    // k is 1 to 5, so the answer row k + 1 is at most 6 and stays inside the trace.
    const auto k = static_cast<std::size_t>(1 + random.Below(5));

    GString text(QuestionTextCapacity);
    text.AppendText("Массив [");
    AppendSpaced(text, trace[0]);
    text.AppendText("], после ").AppendInt(static_cast<std::int32_t>(k)).AppendText(kPhrases[r]);
    AppendSpaced(text, trace[k]);
    text.AppendText(".\n Введите элементы массива после следующего шага разделив их точкой с запятой.");
    GString standard;
    AppendJoined(standard, trace[k + 1]);
    exam.AddTicket(GInput(GQuestTabl(text.text()), GStand(standard.text())));
}
