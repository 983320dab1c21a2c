// Loading an exam source (reading, normalisation, parameters and title block) for sources of
// 100 KiB, 1 MiB and 4 MiB made by repeating a realistic mix of tickets, and a plain copy of
// the same bytes as the floor. Equal bytes/s across the sizes shows the cost is linear.

#include "BenchExams.h"
#include "errors/AppException.h"
#include "exam/Exam.h"
#include "source/SourceNormaliser.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Stands once at the front of a source, so its share of the bytes shrinks as the source grows.
const char* const kHeader =
    "#zachet\r\n#numberwork 12 #end\r\n#estimtype [standard]\r\n#estim 60 #end\r\n#time 40 #end\r\n"
    "#zast\r\n#vuz Университет #end\r\n#name Основы информатики #end\r\n"
    "#spec Дисциплина \"Информатика\" #end\r\n#ranva Кафедра прикладной математики #end\r\n#end\r\n";

// One theme of six tickets, each closed by its own #}, so copies can be appended back to back. The
// ticket numbers start again at 1 in each copy.
const char* const kTheme =
    "#Them #NRand [3] #Name Системы счисления #end\r\n"
    "#num 1\r\n#{#input #Quest Сколько байтов занимает 32-битное слово?\r\n"
    "#helpstart Байт состоит из восьми битов. #helpstop\r\n#end\r\n#stand (4)#end\r\n#}\r\n"
    "#num 2\r\n#{#numinput #quest Сколько килобайтов в мегабайте?\r\n#end\r\n#number [1024] [0] #end\r\n#}\r\n"
    "#num 3\r\n#{#choice #show vert(1,1,1) #quest Какое число записано в двоичной системе?\r\n"
    "#3s101 #3n1A2 #2n19 #end\r\n#}\r\n"
    "#num 4\r\n#{#menu #size 3 #quest Отметьте устройства ввода:\r\n#end\r\n"
    "#vars Клавиатура #end\r\n#vars Мышь #end\r\n#varn Монитор #end\r\n#}\r\n"
    "#num 5\r\n#{#input #quest Формула площади круга: #math S=pi*r^2 #end , где r < 10.\r\n"
    "#solvstart Вспомните, что площадь пропорциональна квадрату радиуса. #solvstop\r\n#end\r\n"
    "#stand (S=pi*r^2)#end\r\n#}\r\n"
    "#num 6\r\n#{#essay #quest Опишите принцип работы #ttstart<b>кэш-памяти</b>#ttstop .\r\n#end\r\n"
    "#maxlength 500 #end\r\n#stand (быстрая память)#end\r\n#}\r\n";

// Appends whole themes until `size` is reached, so no ticket is cut in half and the result may run
// past `size` by less than one theme. A size no larger than the header gives the header alone.
// Callers therefore count bytes by source.size(), not by the size asked for.
std::string sourceOfSize(std::size_t size) {
    std::string source = kHeader;
    while (source.size() < size) source += kTheme;
    return source;
}

// Made on the first call and shared by later ones. mkdtemp overwrites the XXXXXX in place, which
// is why the pattern is a writable string; the trailing slash lets callers append a bare file
// name.
const std::string& benchDir() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnix-bench-exam-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern + "/";
    }();
    return dir;
}

void BM_LoadExam(benchmark::State& state) {
    const std::string source = sourceOfSize(static_cast<std::size_t>(state.range(0)));
    const std::string path = benchDir() + "bench.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the first Load opens it.
    std::ofstream(path, std::ios::binary) << source;
    sRunState run(benchInstallation(VARNIX_TREE_DIR));
    for (auto _ : state) {
        // A new exam each iteration keeps one load from adding to another; its construction and
        // destruction are timed too.
        cExam exam(run, "", false);
        try {
            exam.Load(path);
        } catch (const EAppException&) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the benchmark source does not load");
            break;
        }
        benchmark::DoNotOptimize(exam.numTagCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_LoadExam)->Arg(100 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void BM_NormaliseSource(benchmark::State& state) {
    const std::string source = sourceOfSize(static_cast<std::size_t>(state.range(0)));
    // Works on the string in memory, so unlike BM_LoadExam no file reading is timed.
    for (auto _ : state) benchmark::DoNotOptimize(normaliseSource(source).text.data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_NormaliseSource)->Arg(100 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// The floor: copying the same megabyte.
void BM_CopyOneMebibyte(benchmark::State& state) {
    const std::string source = sourceOfSize(1 << 20);
    // Allocated before the loop, so only the memcpy is timed.
    std::string copy(source.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), source.data(), source.size());
        // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_CopyOneMebibyte)->Unit(benchmark::kMicrosecond);

}  // namespace
