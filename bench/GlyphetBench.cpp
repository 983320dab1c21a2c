// The formula renderer on typical question formulas at the ticket size 16: the twenty
// classroom formulas of bench/katex/classroom.txt measured and drawn as a caller does, and
// written as the formula element's JPEG files into memory-backed storage; then one formula
// alone, its layout, and the text measurement the layout is built from. The baseline is
// KaTeX's renderToString on the same classroom formulas (bench/katex), which builds HTML only
// and draws nothing; both report the time of the whole set.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "errors/AppException.h"
#include "glyphet/Glyphet.h"
#include "glyphet/Layout.h"
#include "glyphet/LayoutCache.h"
#include "glyphet/Translator.h"
#include "platform/Charset.h"
#include "platform/gdi/DeviceContext.h"
#include "tickets/Formula.h"

namespace {

const char* const kFormula = "sqrt(#v(x,2)+1)/#l(y,3)";

// The formula-language column of the classroom set, in Windows-1251.
std::vector<std::string> classroomFormulas() {
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "katex" / "classroom.txt");
    std::vector<std::string> formulas;
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && !line.starts_with("##")) formulas.push_back(utf8ToCp1251(line.substr(0, line.find('\t'))));
    return formulas;
}

// The set must outnumber the renderer's kept layouts, or every iteration after the first
// would find its formulas laid out already; cycling through it, each formula is laid out
// once an iteration, by its size call, and its show call finds that layout.
bool usableSet(benchmark::State& state, const std::vector<std::string>& formulas) {
    if (formulas.size() > glyphet::LayoutCache::kEntries) return true;
    state.SkipWithError("bench/katex/classroom.txt is missing or smaller than the layout cache");
    return false;
}

void BM_SizeAndShowClassroomFormulas(benchmark::State& state) {
    const std::vector<std::string> formulas = classroomFormulas();
    if (!usableSet(state, formulas)) return;
    cDeviceContext bitmap(400, 200);
    for (auto _ : state)
        for (const std::string& formula : formulas) {
            const auto box = static_cast<std::uint32_t>(MSizeFormula(0, 0, &bitmap, 16, kBlack, formula.c_str()));
            MShowFormula(8, 4, &bitmap, 16, kBlack, formula.c_str());
            benchmark::DoNotOptimize(box);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(formulas.size()));
}
BENCHMARK(BM_SizeAndShowClassroomFormulas)->Unit(benchmark::kMicrosecond);

// The formula element's whole path at page font size 17 (measured at 16, drawn at 14): the
// image drawn, checked for ink and written as a JPEG file under /dev/shm.
void BM_ClassroomFormulasToJpeg(benchmark::State& state) {
    const std::vector<std::string> formulas = classroomFormulas();
    if (!usableSet(state, formulas)) return;
    const std::filesystem::path dir = "/dev/shm/varnix-bench-formula-jpeg";
    std::filesystem::create_directories(dir);
    try {
        for (auto _ : state)
            for (std::size_t i = 0; i < formulas.size(); ++i)
                benchmark::DoNotOptimize(RenderFormulaImage(formulas[i], (dir / ("frml" + std::to_string(i) + ".jpg")).string(), 17));
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(formulas.size()));
    } catch (const EAppException&) {
        state.SkipWithError("a classroom formula cannot be drawn");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ClassroomFormulasToJpeg)->Unit(benchmark::kMicrosecond);

// One formula measured and drawn over and over: after the first iteration its layout is
// kept, so this is the drawing and two look-ups.
void BM_SizeAndShowFormula(benchmark::State& state) {
    cDeviceContext bitmap(200, 80);
    for (auto _ : state) {
        const auto box = static_cast<std::uint32_t>(MSizeFormula(0, 0, &bitmap, 16, kBlack, kFormula));
        MShowFormula(8, 4, &bitmap, 16, kBlack, kFormula);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(BM_SizeAndShowFormula)->Unit(benchmark::kMicrosecond);

// Parsing and layout alone: every name, number and operator measured by its ink.
void BM_LayoutFormula(benchmark::State& state) {
    cDeviceContext bitmap(200, 80);
    for (auto _ : state) {
        glyphet::DrawingContext dc(&bitmap, 16, kBlack);
        auto root = glyphet::ParseFormula(kFormula);
        glyphet::LayoutExpression(dc, *root, 16);
        benchmark::DoNotOptimize(root->name->W);
    }
}
BENCHMARK(BM_LayoutFormula)->Unit(benchmark::kMicrosecond);

// One Measure of a one-letter name, as the layout does it for each name (the "a" of the
// x-height is measured once a size, so it is warm here).
void BM_MeasureInkScan(benchmark::State& state) {
    cDeviceContext bitmap(200, 80);
    glyphet::DrawingContext dc(&bitmap, 16, kBlack);
    dc.Measure("x", 16);
    for (auto _ : state) benchmark::DoNotOptimize(dc.Measure("y", 16));
}
BENCHMARK(BM_MeasureInkScan)->Unit(benchmark::kMicrosecond);

// The part of a Measure that is not the scan: the font and the text extent alone.
void BM_MeasureTextExtentOnly(benchmark::State& state) {
    cDeviceContext bitmap(200, 80);
    glyphet::DrawingContext dc(&bitmap, 16, kBlack);
    for (auto _ : state) benchmark::DoNotOptimize(dc.TextExtent("y", 16));
}
BENCHMARK(BM_MeasureTextExtentOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
