// The ticket page of a question with 10 formulas, each a fraction with a root and an index,
// right after the student changed the font size: every formula is measured, drawn and
// written as a JPEG file again. Each iteration steps the font up or down and builds the page.

#include "BenchExams.h"
#include "errors/AppException.h"
#include "exam/Exam.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_TicketPageTenFormulasAfterFontChange(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "varnix-bench-formulas/").string();
    std::filesystem::copy(VARNIX_TREE_DIR "HtmlTemplates", dir + "HtmlTemplates",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(VARNIX_TREE_DIR "Varnix.ini", dir + "Varnix.ini",
                               std::filesystem::copy_options::overwrite_existing);
    try {
        sRunState run(benchInstallation(VARNIX_TREE_DIR));
        const std::unique_ptr<cExam> started = startedExam(run, dir + "formulas.txt", tenFormulaSource(1));
        cExam& exam = *started;
        bool up = true;
        for (auto _ : state) {
            if (up) run.FontBigger(); else run.FontSmaller();
            up = !up;
            benchmark::DoNotOptimize(exam.TicketHtml(0).data());
        }
    } catch (const EAppException&) {
        state.SkipWithError("the benchmark exam does not build");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TicketPageTenFormulasAfterFontChange)->Unit(benchmark::kMillisecond);

}  // namespace
