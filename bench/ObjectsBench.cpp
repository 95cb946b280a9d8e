#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameHost.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"

namespace {
// ObjectsDemo played the same way every time: the two coin boxes, the stomp
// and kick of the pill-bug, the grabber throwing the ball and the player.
constexpr const char* kRun = R"(5 down Right
46 down Up
60 up Up
83 down Up
98 up Up
145 up Right
145 down Up
148 up Up
370 down Right
)";
constexpr int kWarmUpFrames = 30; // the scene's first frames wake everything
constexpr int kRunFrames = 560;   // measured frames before the run starts again

std::unique_ptr<GameHost> StartRun(benchmark::State& state)
{
    auto host = std::make_unique<GameHost>(GameHost::Options{});
    std::string error;
    if (!host->LoadScene("ObjectsDemo", error) || !host->SetInputScriptText(kRun, error)) {
        state.SkipWithError(("ObjectsDemo did not load: " + error).c_str());
        return nullptr;
    }
    host->RunFrames(kWarmUpFrames);
    return host;
}

void BM_ObjectsDemoFrame(benchmark::State& state, bool render)
{
    Log::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / "snw_objects_bench";
    std::filesystem::create_directories(dir);
    DataFolder::SetOverride(dir.string());
    std::unique_ptr<GameHost> host = StartRun(state);
    if (!host) return;
    int frame = 0;
    for (auto _ : state) {
        if (frame == kRunFrames) {
            state.PauseTiming();
            host.reset(); // one engine at a time: the old one must be gone before the new one starts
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

BENCHMARK_CAPTURE(BM_ObjectsDemoFrame, update, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ObjectsDemoFrame, updateAndDraw, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
