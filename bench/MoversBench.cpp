#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameHost.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"

namespace {
// MoversDemo played the same way every time: the lift across the gap and the
// pipe to the next level, with the castle camera's backdrop in every frame.
constexpr const char* kRun = R"(181 down Right
289 down Up
311 up   Up
341 down Up
363 up   Up
444 up   Right
660 down Right
)";
constexpr int kWarmUpFrames = 30; // the scene's first frames wake everything
constexpr int kRunFrames = 700;   // measured frames before the run starts again

std::unique_ptr<GameHost> StartRun(benchmark::State& state)
{
    auto host = std::make_unique<GameHost>(GameHost::Options{});
    std::string error;
    if (!host->LoadScene("MoversDemo", error) || !host->SetInputScriptText(kRun, error)) {
        state.SkipWithError(("MoversDemo did not load: " + error).c_str());
        return nullptr;
    }
    host->RunFrames(kWarmUpFrames);
    return host;
}

void BM_MoversDemoFrame(benchmark::State& state, bool render)
{
    Log::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / "snw_movers_bench";
    std::filesystem::create_directories(dir);
    DataFolder::SetOverride(dir.string());
    std::unique_ptr<GameHost> host = StartRun(state);
    if (!host) return;
    int frame = 0;
    for (auto _ : state) {
        if (frame == kRunFrames) {
            state.PauseTiming();
            host = StartRun(state);
            frame = 0;
            state.ResumeTiming();
            if (!host) return;
        }
        host->RunFrame();
        if (render) host->Render();
        ++frame;
    }
}
} // namespace

BENCHMARK_CAPTURE(BM_MoversDemoFrame, update, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MoversDemoFrame, updateAndDraw, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
