#include <benchmark/benchmark.h>

#include "app/GameHost.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/storage/DataFolder.hpp"

#include <filesystem>

namespace {
// The heaviest scene the game has: the trap course with its HUD, music and
// every segment laid out, the player running right.
void BM_GameSceneFrame(benchmark::State& state, bool render)
{
    Log::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / "snw_scene_bench";
    std::filesystem::create_directories(dir);
    DataFolder::SetOverride(dir.string());
    Random::InitState(1);
    GameHost host({});
    if (!host.LoadScene("GameScene")) {
        state.SkipWithError("GameScene did not load");
        return;
    }
    host.SetInputScriptText("2 down Right\n", nullptr);
    host.RunFrames(30);
    for (auto _ : state) {
        host.RunFrame();
        if (render) host.Render();
    }
    state.SetLabel(std::to_string(host.engine().objects().size()) + " objects");
}
} // namespace

BENCHMARK_CAPTURE(BM_GameSceneFrame, update, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameSceneFrame, updateAndDraw, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
