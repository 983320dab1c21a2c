// cTranslateInput::Compare on a plain one-word standard, one of 5 choices of 4 alternatives
// (1024 forms), and how fast an exploding standard is turned away with (63); against it the
// check of an input ticket, which expands its standard once and then only looks answers up
// at every render and at marking.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchExams.h"
#include "errors/AppException.h"
#include "run/RunState.h"
#include "tickets/TicketInput.h"
#include "tickets/TranslateInput.h"

namespace {

// "(" + `count` choices "{a1,a2,...}{b1,b2,...}..." + ")".
std::string choiceStandard(int count, int size) {
    std::string text = "(";
    for (int c = 0; c < count; ++c) {
        text += '{';
        for (int a = 1; a <= size; ++a) {
            if (a > 1) text += ',';
            text += static_cast<char>('A' + c);
            text += std::to_string(a);
        }
        text += '}';
    }
    text += ')';
    return text;
}

void compareLoop(benchmark::State& state, const std::string& standard, const std::string& student) {
    cTranslateInput translate;
    for (auto _ : state) {
        const bool accepted = translate.Compare(student, standard);
        if (!accepted) state.SkipWithError("answer not accepted");
        benchmark::DoNotOptimize(accepted);
    }
}

void BM_ComparePlainWord(benchmark::State& state) { compareLoop(state, "Москва", " МОСК ВА "); }
BENCHMARK(BM_ComparePlainWord);

// The answer is the last of the 1024 forms, so the whole list is searched.
void BM_Compare1024Forms(benchmark::State& state) {
    compareLoop(state, choiceStandard(5, 4), "a4 b4 c4 d4 e4");
}
BENCHMARK(BM_Compare1024Forms)->Unit(benchmark::kMicrosecond);

void BM_Expand1024Forms(benchmark::State& state) {
    const std::string standard = cTranslateInput::Normalise(choiceStandard(5, 4));
    cTranslateInput translate;
    for (auto _ : state) {
        const auto forms = translate.Expand(standard);
        if (forms.size() != 1024) state.SkipWithError("not 1024 forms");
        benchmark::DoNotOptimize(forms.data());
    }
}
BENCHMARK(BM_Expand1024Forms)->Unit(benchmark::kMicrosecond);

// The same 1024 forms through a ticket's check, after its first.
void BM_CheckTicket1024Forms(benchmark::State& state) {
    sRunState run(benchInstallation(VARNIX_TREE_DIR));
    cTicketInput ticket(run, " #quest q #end #stand " + choiceStandard(5, 4) + " #end", 0, 0, -1, -1);
    ticket.ReadAnswer("Input=a4 b4 c4 d4 e4", false);
    for (auto _ : state) {
        const double score = ticket.Check(nullptr);
        if (score != 1.0) state.SkipWithError("answer not accepted");
        benchmark::DoNotOptimize(score);
    }
}
BENCHMARK(BM_CheckTicket1024Forms)->Unit(benchmark::kMicrosecond);

// An exploding standard through a ticket's check, after its first.
void BM_CheckTicketExplodingStandard(benchmark::State& state) {
    std::string standard = "(";
    for (int i = 0; i < 21; ++i) standard += "{a,b}";
    sRunState run(benchInstallation(VARNIX_TREE_DIR));
    cTicketInput ticket(run, " #quest q #end #stand " + standard + ") #end", 0, 0, -1, -1);
    ticket.ReadAnswer("Input=a", false);
    for (auto _ : state) {
        try {
            ticket.Check(nullptr);
            state.SkipWithError("no (64)");
        } catch (const ETicketException&) {
        }
    }
}
BENCHMARK(BM_CheckTicketExplodingStandard)->Unit(benchmark::kMicrosecond);

// "(" + 21 choices of two: the working list would pass a million forms.
void BM_CompareExplodingStandard(benchmark::State& state) {
    std::string standard = "(";
    for (int i = 0; i < 21; ++i) standard += "{a,b}";
    cTranslateInput translate;
    for (auto _ : state) {
        try {
            translate.Compare("a", standard);
            state.SkipWithError("no (63)");
        } catch (const ETranslateInputException&) {
        }
    }
}
BENCHMARK(BM_CompareExplodingStandard)->Unit(benchmark::kMillisecond);

}  // namespace
