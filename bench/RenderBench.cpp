// How long the software renderer takes for a busy frame.
#include <benchmark/benchmark.h>

#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Pixel.hpp"
#include "platform/render/RenderMetrics.hpp"

namespace {
constexpr int SpritesPerFrame = 2000;
constexpr int SpriteSide = 16; // pixels

// Pixel art: mostly opaque with a transparent margin and a few soft pixels.
Sprite TestSprite()
{
    Sprite s;
    s.width = s.height = SpriteSide;
    for (int y = 0; y < SpriteSide; ++y)
        for (int x = 0; x < SpriteSide; ++x) {
            bool margin = x < 2 || x >= SpriteSide - 2 || y < 1;
            uint32_t alpha = margin ? 0 : ((x + y) % 11 == 0 ? 128 : 255);
            s.pixels.push_back(Pixel::Make(x * 15, y * 15, 128, alpha));
        }
    return s;
}

void DrawFrame(benchmark::State& state, bool tinted)
{
    FrameBuffer fb(RenderMetrics::LogicalWidth, RenderMetrics::LogicalHeight);
    Sprite s = TestSprite();
    Colour tint = tinted ? Colour{1, 0.8f, 0.8f, 0.9f} : Colour::White();
    for (auto _ : state) {
        fb.Clear(Colour{0.4f, 0.6f, 1, 1});
        for (int i = 0; i < SpritesPerFrame; ++i) {
            // Spread over the screen and a little past every edge, so clipping runs too.
            int x = (i * 37) % (RenderMetrics::LogicalWidth + SpriteSide) - SpriteSide / 2;
            int y = (i * 53) % (RenderMetrics::LogicalHeight + SpriteSide) - SpriteSide / 2;
            fb.DrawSprite(s, x, y, i % 2 == 0, false, tint);
        }
        benchmark::DoNotOptimize(fb.Pixels());
    }
    state.SetItemsProcessed(state.iterations() * SpritesPerFrame);
}

void BM_Draw2000Sprites(benchmark::State& state) { DrawFrame(state, false); }
void BM_Draw2000TintedSprites(benchmark::State& state) { DrawFrame(state, true); }
} // namespace

BENCHMARK(BM_Draw2000Sprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw2000TintedSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
