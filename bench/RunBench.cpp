// A whole run of the 30-ticket exam through the request dispatcher, as the browser host
// drives it: the start with a student's command line (registration and title page), the
// start button, one checking request per ticket that moves to the next one, and the result
// request that marks the test and saves the protocol. Reported per request, with the
// process's peak resident memory.

#include "BenchExams.h"
#include "app/Controller.h"
#include "app/HeadlessWindow.h"
#include "errors/AppException.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

class cNoDialogs : public cDialogs {
public:
    void showMessage(const std::string&, const std::string&, eBoxIcon) override {}
    bool askYesNo(const std::string&, const std::string&) override { return true; }
};

// A program tree of the benchmark's own: the delivered templates and the exam.
std::string benchTree() {
    namespace fs = std::filesystem;
    const std::string root = (fs::temp_directory_path() / ("varnix-bench-run-" + std::to_string(getpid()))).string() + "/";
    fs::create_directories(root + "Lib");
    fs::create_directories(root + "HtmlTemplates");
    fs::copy_file(VARNIX_TREE_DIR "Varnix.ini", root + "Varnix.ini", fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(VARNIX_TREE_DIR "HtmlTemplates"))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), root + "HtmlTemplates/" + entry.path().filename().string(),
                          fs::copy_options::overwrite_existing);
    std::ofstream(root + "Lib/thirty.txt", std::ios::binary) << thirtyTicketSource();
    return root;
}

const char* const kAnswers =
    "&TIME=1&THEORYSHOW=hidden&Choice=snn&bmenu0=Select&Input=2,5&Input0=1&Input1=два&Essay=закон Ома и ток";

void BM_WholeRun(benchmark::State& state) {
    const std::string tree = benchTree();
    const std::vector<std::string> flags = {"-ln", "Петров", "-fn", "Иван", "-pt", "Сергеевич", "-l", "petrov",
                                            "-c", "Город", "-tp", tree + "Lib/thirty.txt"};
    cNoDialogs dialogs;
    cHeadlessWindow window;
    std::int64_t requests = 0;
    try {
        for (auto _ : state) {
            std::filesystem::remove_all(tree + "Rez");
            std::filesystem::create_directories(tree + "Rez");
            cController controller(dialogs, window, benchInstallation(tree));
            benchmark::DoNotOptimize(controller.Start(flags));
            benchmark::DoNotOptimize(controller.dispatchRequest("BUTTON1=Начать").data());
            for (int n = 1; n <= 30; ++n)
                benchmark::DoNotOptimize(
                    controller.dispatchRequest("BUTTON=11&TICKETNUM=" + std::to_string(n < 30 ? n : 29) + kAnswers).data());
            benchmark::DoNotOptimize(controller.dispatchRequest("BUTTON=6&TICKETNUM=-1").data());
            if (controller.run().examRunState != eExamRunState::Result) state.SkipWithError("the run did not finish");
            requests += 33;
        }
    } catch (const EAppException&) {
        state.SkipWithError("the benchmark exam does not run");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["requests"] = benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::error_code ignored;
    std::filesystem::remove_all(tree, ignored);
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

}  // namespace
