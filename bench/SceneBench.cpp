#include <benchmark/benchmark.h>

#include "app/GameHost.hpp"
#include "game/GameState.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"
#include "traps/LevelController.hpp"
#include "ui/ScrollSnapRect.hpp"

#include <filesystem>
#include <memory>

namespace {
// The heaviest scene the game has: the trap course with its HUD, music and
// every segment laid out. The course order and the seed are pinned and the
// player plays the same run every time (through traps 3, 6, 1 and 4 and the
// checkpoint), so every measurement sees the same frames whatever the clock
// or a new segment would have drawn.
constexpr const char* kRun = R"(5 down Right
236  down Up
258  up   Up
396  down Up
398  up   Up
428  down Up
450  up   Up
604  down Up
626  up   Up
802  down Up
804  up   Up
835  down Up
855  up   Up
)";
constexpr int kWarmUpFrames = 30;  // the scene's first frames wake everything
constexpr int kRunFrames = 1000;   // measured frames before the run starts again
constexpr int kSeed = 1;
constexpr int kPageTurnFrames = 60; // the level select turns a page each second

std::unique_ptr<GameHost> StartRun(benchmark::State& state)
{
    QV::GameState::SetSeedOverride(kSeed);
    Snarewood::LevelController::pinnedOrder = {"Trap_03", "Trap_06", "Trap_01", "Trap_04", "Trap_08"};
    auto host = std::make_unique<GameHost>(GameHost::Options{});
    std::string error;
    if (!host->LoadScene("GameScene") || !host->SetInputScriptText(kRun, error)) {
        state.SkipWithError("GameScene did not load");
        return nullptr;
    }
    host->RunFrames(kWarmUpFrames);
    return host;
}

void BM_GameSceneFrame(benchmark::State& state, bool render)
{
    Log::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / "snw_scene_bench";
    std::filesystem::create_directories(dir);
    DataFolder::SetOverride(dir.string());
    std::unique_ptr<GameHost> host = StartRun(state);
    if (!host) return;
    int frame = 0;
    for (auto _ : state) {
        if (frame == kRunFrames) {
            state.PauseTiming();
            host.reset();
            host = StartRun(state);
            frame = 0;
            state.ResumeTiming();
            if (!host) return;
        }
        host->RunFrame();
        if (render) host->Render();
        ++frame;
    }
    state.SetLabel(std::to_string(host->engine().objects().size()) + " objects");
}

// A frame of a menu screen, drawn: the interface is most of what it costs.
// The level select glides between its pages all the time, so its pager and
// page icons are measured at work.
void BM_MenuFrame(benchmark::State& state, const char* scene)
{
    Log::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / "snw_menu_bench";
    std::filesystem::create_directories(dir);
    DataFolder::SetOverride(dir.string());
    GameHost host(GameHost::Options{});
    if (!host.LoadScene(scene)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    host.RunFrames(kWarmUpFrames);
    ScrollSnapRect* pager = host.engine().FindObjectOfType<ScrollSnapRect>();
    long long frame = 0;
    for (auto _ : state) {
        if (pager && frame++ % kPageTurnFrames == 0) pager->LerpToPage(pager->currentPage() == 0 ? 1 : 0);
        host.RunFrame();
        host.Render();
    }
    state.SetLabel(std::to_string(host.engine().objects().size()) + " objects");
}
} // namespace

BENCHMARK_CAPTURE(BM_MenuFrame, mainMenu, "MainMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuFrame, levelSelect, "LevelSelect")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameSceneFrame, update, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameSceneFrame, updateAndDraw, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
