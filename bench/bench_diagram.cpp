// The diagram's drawing against plain fills of its picture, and the recalculation around it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "gearing/calculation.h"
#include "gearing/diagram.h"
#include "gearing/raster.h"

namespace {

using korvanti::diagram::kBoxHeight;
using korvanti::diagram::kBoxWidth;
constexpr korvanti::Rgb kFace{239, 239, 239};
constexpr int kFills = 20;

struct Scene {
    korvanti::FieldRecord fields;
    korvanti::GearingValues values;
    korvanti::RasterCanvas image{kBoxWidth, kBoxHeight, kFace};
    Scene() { korvanti::Calculate(fields, values, korvanti::NumberFormat{}); }
    // What each recalculation does to the picture: wipe it, then draw everything.
    void Redraw() {
        image.Fill(kFace);
        korvanti::DrawDiagram(image, kBoxWidth, kBoxHeight, fields, values);
    }
};

void DrawDiagram(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        korvanti::DrawDiagram(scene.image, kBoxWidth, kBoxHeight, scene.fields, scene.values);
        benchmark::DoNotOptimize(scene.image.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrawDiagram)->Unit(benchmark::kMicrosecond);

void TwentyPlainFills(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (int i = 0; i < kFills; ++i) {
            scene.image.Fill(korvanti::Rgb{std::uint8_t(i), 0, 0});
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(scene.image.Bits());
    }
}
BENCHMARK(TwentyPlainFills)->Unit(benchmark::kMicrosecond);

// Both in the same run, alternating, so the ratio does not depend on the machine's mood: the
// full redraw (wipe and draw) should cost less than twenty plain fills.
void RedrawAgainstTwentyFills(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene scene;
    Clock::duration redraw{}, fills{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.Redraw();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        for (int i = 0; i < kFills; ++i) {
            scene.image.Fill(korvanti::Rgb{std::uint8_t(i), 0, 0});
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        redraw += t1 - t0;
        fills += t2 - t1;
    }
    state.counters["redraw_per_20_fills"] = double(redraw.count()) / double(fills.count());
}
BENCHMARK(RedrawAgainstTwentyFills)->Unit(benchmark::kMicrosecond);

// The core of a recalculation: wipe, the calculation's steps, the drawing.
void Recalculation(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.image.Fill(kFace);
        korvanti::Calculate(scene.fields, scene.values, korvanti::NumberFormat{});
        korvanti::DrawDiagram(scene.image, kBoxWidth, kBoxHeight, scene.fields, scene.values);
        benchmark::DoNotOptimize(scene.image.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Recalculation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
