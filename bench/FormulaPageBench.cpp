// The ticket page of a question with 10 formulas, each a fraction with a root and an index,
// right after the student changed the font size: every formula is measured, drawn and
// written as a JPEG file again. Each iteration steps the font up or down and builds the page.

#include "errors/AppException.h"
#include "exam/Exam.h"
#include "platform/ProgramDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

void BM_TicketPageTenFormulasAfterFontChange(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "varnix-bench-formulas/").string();
    std::filesystem::create_directories(dir + "Images");
    std::filesystem::copy(VARNIX_TREE_DIR "HtmlTemplates", dir + "HtmlTemplates",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(VARNIX_TREE_DIR "Varnix.ini", dir + "Varnix.ini",
                               std::filesystem::copy_options::overwrite_existing);
    setProgramDir(dir);
    std::string question = "#input #quest Вычислите:";
    for (int i = 1; i <= 10; ++i) question += " #math (sqrt(x+" + std::to_string(i) + ")+1)/#l(y,3) #end,";
    const std::string source = "#zast\r\n#name Формулы #end\r\n#end\r\n#them #nrand [1] #name Дроби #end\r\n#num 1\r\n#{" +
                               question + "\r\n#end\r\n#stand (1)#end\r\n#}\r\n";
    const std::string path = dir + "formulas.txt";
    std::ofstream(path, std::ios::binary) << source;
    try {
        sRunState run;
        cExam exam(run, "", false);
        exam.student().setExamPath(path);
        exam.Load(path);
        exam.TicketHtml(0);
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
