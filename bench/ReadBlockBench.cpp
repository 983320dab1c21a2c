// Throughput of the "#end" nesting scan of cParser::ReadBlock and of ReadText's tag search.
// Equal bytes/s at 1 MiB and 4 MiB shows the scans are linear in the text size.

#include <benchmark/benchmark.h>

#include <string>

#include "text/Parser.h"

namespace {

// One outer "#quest" block holding nested blocks, about `size` bytes long.
std::string nestedSource(std::size_t size) {
    const std::string unit = "#quest text #math x #end more #tabl a #end #end ";
    std::string source = "#quest ";
    while (source.size() + unit.size() + 4 < size) source += unit;
    source += "#end";
    return source;
}

void BM_ReadBlockNested(benchmark::State& state) {
    const std::string source = nestedSource(static_cast<std::size_t>(state.range(0)));
    std::string out;
    for (auto _ : state) {
        cParser parser(source);  // the copy is part of every real read as well
        if (!parser.ReadBlock("#quest", "#end", out, true) || parser.Position() != source.size())
            state.SkipWithError("outer block not read whole");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_ReadBlockNested)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// Hostile input: nothing but '#', so every byte starts a word that never ends.
void BM_ReadTextHashes(benchmark::State& state) {
    const std::string source(static_cast<std::size_t>(state.range(0)), '#');
    std::string out;
    for (auto _ : state) {
        cParser parser(source);
        parser.ReadText(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_ReadTextHashes)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
