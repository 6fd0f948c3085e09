// bench-libraries: engine_render
// Rendering glyphs into the shared atlas, as the first frame does for every label on screen: the
// printable ASCII set of the bold font from an empty atlas.

#include <benchmark/benchmark.h>

#include <string_view>

#include "engine/render/text/font.h"

namespace {

void BM_RenderGlyphsIntoAnEmptyAtlas(benchmark::State& state) {
    const auto& font = engine::Font::DefaultBold();
    if (font == nullptr) {
        state.SkipWithError("no bold font");
        return;
    }
    constexpr std::string_view Printable =
        "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    for (auto _ : state) {
        engine::GlyphAtlas::Shared().Reset();
        for (const char c : Printable) {
            benchmark::DoNotOptimize(font->Glyph(static_cast<char32_t>(c)).atlasWidth);
        }
    }
    state.counters["per_glyph"] =
        benchmark::Counter(static_cast<double>(Printable.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(BM_RenderGlyphsIntoAnEmptyAtlas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
