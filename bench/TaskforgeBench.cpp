// One generated exam: GenMathExam of the built Taskforge.so alone, the binding's read of it
// (which waits its 1 ms), and generating, loading and building the ten tickets together.
// The formula renderer is not part of the program yet, so the last one writes each formula
// as its text and loads the source from a file, as the loader reads plain sources.

#include "BenchExams.h"
#include "errors/AppException.h"
#include "exam/Exam.h"
#include "run/RunState.h"
#include "storage/Container.h"
#include "text/TextHelpers.h"

#include "tickets/Formula.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

namespace {

const std::string kPlugin = VARNIX_TREE_DIR "Taskforge.so";

using tGenMathExam = const char* (*)();
using tDeleteExam = void (*)();

struct sPlugin {
    tGenMathExam generate = nullptr;
    tDeleteExam remove = nullptr;
};

const sPlugin& plugin() {
    static const sPlugin loaded = [] {
        void* library = dlopen(kPlugin.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) return sPlugin{};
        return sPlugin{reinterpret_cast<tGenMathExam>(dlsym(library, "GenMathExam")),
                       reinterpret_cast<tDeleteExam>(dlsym(library, "DeleteExam"))};
    }();
    return loaded;
}

std::string generated() {
    std::string text = plugin().generate();
    plugin().remove();
    return text;
}

void BM_GenMathExam(benchmark::State& state) {
    if (!plugin().generate) return state.SkipWithError("Taskforge.so does not load");
    for (auto _ : state) benchmark::DoNotOptimize(generated().size());
}
BENCHMARK(BM_GenMathExam)->Unit(benchmark::kMicrosecond);

void BM_ReadGeneratedExam(benchmark::State& state) {
    sContainerCodec bst{&benchInstallation(VARNIX_TREE_DIR).crypt()};
    for (auto _ : state) benchmark::DoNotOptimize(readContainer(kPlugin, bst).size());
}
BENCHMARK(BM_ReadGeneratedExam)->Unit(benchmark::kMicrosecond);

void BM_GenerateLoadAndBuildExam(benchmark::State& state) {
    if (!plugin().generate) return state.SkipWithError("Taskforge.so does not load");
    const std::string dir = (std::filesystem::temp_directory_path() / "varnix-bench-taskforge/").string();
    const std::string path = dir + "generated.txt";
    sRunState run(benchInstallation(VARNIX_TREE_DIR));
    for (auto _ : state) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << ReplaceAll(generated(), "\n", "\r\n");
        ResetFormulas(run);  // as the run's end does
        cExam exam(run, "", false);
        try {
            exam.Load(path);
            exam.BuildTest();
        } catch (const EAppException&) {
            state.SkipWithError("the generated exam does not build");
            break;
        }
        benchmark::DoNotOptimize(exam.tickets().size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GenerateLoadAndBuildExam)->Unit(benchmark::kMicrosecond);

}  // namespace
