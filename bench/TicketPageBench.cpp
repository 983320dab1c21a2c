// The ticket page of a 30-ticket exam without formulas, five tickets of each kind with
// theory, comments and a table: built fresh for every request as a run builds it, first with
// the answers unchecked and then with every ticket checked, where each page also marks its
// answer to show the verdict box; and every page of a long test. BM_TicketPageTemplateInMemory is BM_TicketPage less the
// time of taking the page's template once more after each page, as the page would take if
// its template were held in memory with no look at its file: the pair shows what the
// template costs a page.

#include "errors/AppException.h"
#include "exam/Exam.h"
#include "pages/PageTemplate.h"
#include "BenchExams.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

std::unique_ptr<cExam> thirtyTicketExam(sRunState& run) {
    run.random.seed(1);
    return startedExam(run, (std::filesystem::temp_directory_path() / "varnix-bench-tickets.txt").string(),
                       thirtyTicketSource());
}

void pages(benchmark::State& state, cExam& exam) {
    std::int32_t ticket = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(exam.TicketHtml(ticket).data());
        ticket = (ticket + 1) % 30;
    }
}

void BM_TicketPage(benchmark::State& state) {
    try {
        sRunState run(benchInstallation(VARNIX_TREE_DIR));
        auto exam = thirtyTicketExam(run);
        pages(state, *exam);
    } catch (const EAppException&) {
        state.SkipWithError("the benchmark exam does not build");
    }
}
BENCHMARK(BM_TicketPage)->Unit(benchmark::kMicrosecond);

void BM_TicketPageTemplateInMemory(benchmark::State& state) {
    using tClock = std::chrono::steady_clock;
    try {
        sRunState run(benchInstallation(VARNIX_TREE_DIR));
        auto exam = thirtyTicketExam(run);
        std::int32_t ticket = 0;
        for (auto _ : state) {
            const tClock::time_point start = tClock::now();
            benchmark::DoNotOptimize(exam->TicketHtml(ticket).data());
            const tClock::time_point built = tClock::now();
            benchmark::DoNotOptimize(readTemplate(run, "Ticket").data());
            const std::chrono::duration<double> page = built - start, fetch = tClock::now() - built;
            state.SetIterationTime((page - fetch).count());
            ticket = (ticket + 1) % 30;
        }
    } catch (const EAppException&) {
        state.SkipWithError("the benchmark exam does not build");
    }
}
BENCHMARK(BM_TicketPageTemplateInMemory)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TicketPageChecked(benchmark::State& state) {
    try {
        sRunState run(benchInstallation(VARNIX_TREE_DIR));
        auto exam = thirtyTicketExam(run);
        for (std::int32_t i = 0; i < 30; ++i) {
            exam->TicketHtml(i);
            exam->RecordAnswer("TIME=1&THEORYSHOW=hidden&Choice=snn&bmenu0=Select&Input=2,5&Input0=1&Input1=два"
                               "&Essay=закон Ома и ток",
                               true);
        }
        pages(state, *exam);
    } catch (const EAppException&) {
        state.SkipWithError("the benchmark exam does not build");
    }
}
BENCHMARK(BM_TicketPageChecked)->Unit(benchmark::kMicrosecond);

// One checked choice ticket of N variants, its page and protocol copy: 10 times the variants
// taking about 10 times as long shows that pages are written in one pass.
void BM_LargeChoicePage(benchmark::State& state) {
    const auto variants = static_cast<int>(state.range(0));
    std::string source = "#zast #name Большой выбор #end #end\r\n#them #nrand [1] #name Т #end\r\n"
                         "#num 1 #{#choice #show ColorRect(1,1,1) #quest";
    for (int i = 0; i < variants; ++i) source += i % 2 ? " #1sa" : " #1nb";
    source += " #end #}\r\n";
    try {
        sRunState run(benchInstallation(VARNIX_TREE_DIR));
        const std::unique_ptr<cExam> started =
            startedExam(run, (std::filesystem::temp_directory_path() / "varnix-bench-choice.txt").string(), source);
        cExam& exam = *started;
        exam.RecordAnswer("THEORYSHOW=hidden&Choice=" + std::string(static_cast<std::size_t>(variants), 's'), true);
        cTicket& ticket = *exam.tickets()[0];
        for (auto _ : state) {
            benchmark::DoNotOptimize(exam.TicketHtml(0).data());
            benchmark::DoNotOptimize(ticket.ProtocolPage().data());
        }
    } catch (const EAppException&) {
        state.SkipWithError("the benchmark exam does not build");
    }
}
BENCHMARK(BM_LargeChoicePage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every page of a test of N tickets, as the exam checker builds them: each page holds the
// selector of all N tickets, so 10 times the tickets taking about 10 times as long per test
// (the same time per page) shows the selector is not made again for each page.
void BM_EveryPageOfTest(benchmark::State& state) {
    const auto tickets = static_cast<std::int32_t>(state.range(0));
    try {
        sRunState run(benchInstallation(VARNIX_TREE_DIR));
        run.random.seed(1);
        const std::unique_ptr<cExam> exam = startedExam(
            run, (std::filesystem::temp_directory_path() / "varnix-bench-long-test.txt").string(), mixedTicketSource(tickets));
        for (auto _ : state)
            for (std::int32_t i = 0; i < tickets; ++i) benchmark::DoNotOptimize(exam->TicketHtml(i).data());
    } catch (const EAppException&) {
        state.SkipWithError("the benchmark exam does not build");
    }
    state.SetItemsProcessed(state.iterations() * tickets);
}
BENCHMARK(BM_EveryPageOfTest)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
