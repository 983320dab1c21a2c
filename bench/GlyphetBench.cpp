// The formula renderer on a typical question formula (a fraction with a root and an index)
// at the ticket size 16: measuring and drawing it as the formula element does, and how much
// of that is the ink scan of the text measurements. The baseline is KaTeX's renderToString
// on the same formulas (bench/katex), which builds HTML only and draws nothing.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "glyphet/Glyphet.h"
#include "glyphet/Layout.h"
#include "glyphet/Translator.h"
#include "platform/gdi/DeviceContext.h"

namespace {

const char* const kFormula = "sqrt(#v(x,2)+1)/#l(y,3)";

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
