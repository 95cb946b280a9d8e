#include <benchmark/benchmark.h>

#include "SceneRunBench.hpp"
#include "app/GameHost.hpp"
#include "game/GameState.hpp"
#include "platform/render/DirtyRects.hpp"
#include "platform/render/FrameScaler.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "triggers/LevelController.hpp"
#include "ui/ScrollSnapRect.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// "GameScene" with every trap segment laid out `times` times over (the
// course about 30 x times segments long), written next to the data folder.
// Empty when the scene cannot be read.
std::string LongCourse(int times)
{
    if (times <= 1) return "GameScene";
    std::ifstream in(std::string(SNW_ASSET_DIR) + "/scenes/GameScene.json");
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded()) return "";
    nlohmann::json copies = nlohmann::json::array();
    nlohmann::json* traps = nullptr;
    for (auto& o : scene["objects"])
        if (o.contains("components"))
            for (auto& c : o["components"])
                if (c.value("type", "") == "LevelController") traps = &c["traps"];
    if (!traps) return "";
    for (int copy = 1; copy < times; ++copy)
        for (const auto& o : scene["objects"]) {
            const std::string id = o.value("id", "");
            if (id.rfind("trap", 0) != 0) continue;
            nlohmann::json twin = o;
            twin["id"] = id + "_" + std::to_string(copy);
            traps->push_back("@" + twin["id"].get<std::string>());
            copies.push_back(twin);
        }
    for (auto& c : copies) scene["objects"].push_back(c);
    const auto path = std::filesystem::temp_directory_path() / ("snw_course_x" + std::to_string(times) + ".json");
    std::ofstream(path) << scene.dump();
    return path.string();
}

std::unique_ptr<GameHost> StartRun(benchmark::State& state, const std::string& scene)
{
    QV::GameState::SetSeedOverride(kSeed);
    Snarewood::LevelController::pinnedOrder = {"Trap_03", "Trap_06", "Trap_01", "Trap_04", "Trap_08"};
    return StartScriptedRun(state, scene.c_str(), kRun, kWarmUpFrames);
}

// Arg: how many times over the course's segments are laid out (1 is the game's own course).
void BM_GameSceneFrame(benchmark::State& state, bool render)
{
    UseBenchDataFolder("snw_scene_bench");
    const std::string scene = LongCourse(static_cast<int>(state.range(0)));
    if (scene.empty()) {
        state.SkipWithError("GameScene could not be read");
        return;
    }
    std::unique_ptr<GameHost> host =
        TimeRepeatedRun(state, render, kRunFrames, [&](benchmark::State& s) { return StartRun(s, scene); });
    if (host) state.SetLabel(std::to_string(host->engine().objects().size()) + " objects");
}

// A frame as a 1280 x 720 window has it: the update, the world drawn at the
// window's pixels with the kept HUD layer over it, and the changed
// rectangles copied into a window-sized surface.
// `start` begins the run again after kRunFrames frames.
template <typename Start>
void WindowFrames(benchmark::State& state, Start start)
{
    constexpr int kWindowScale = 2;
    std::vector<uint32_t> surface(static_cast<size_t>(RenderMetrics::LogicalWidth * kWindowScale) *
                                  RenderMetrics::LogicalHeight * kWindowScale);
    std::unique_ptr<GameHost> host = start();
    int frame = 0;
    for (auto _ : state) {
        if (!host) return;
        if (frame++ == kRunFrames) {
            state.PauseTiming();
            host.reset();
            host = start();
            frame = 0;
            state.ResumeTiming();
            if (!host) return;
        }
        host->RunFrame();
        const FrameBuffer& picture = host->RenderScreen(kWindowScale);
        FrameScaler::PresentRects(picture, host->screenDamage(), surface.data(),
                                  RenderMetrics::LogicalWidth * kWindowScale * 4, 1);
        benchmark::DoNotOptimize(surface.data());
    }
}

void BM_GameSceneWindowFrame(benchmark::State& state)
{
    UseBenchDataFolder("snw_scene_bench");
    WindowFrames(state, [&] { return StartRun(state, "GameScene"); });
}

// The same for a level, played by its solution script from the start: its
// first kRunFrames frames, the player running and jumping through it.
void BM_LevelWindowFrame(benchmark::State& state, const char* level)
{
    UseBenchDataFolder("snw_level_bench");
    std::ifstream in(std::string(SNW_ASSET_DIR) + "/solutions/" + level + ".txt");
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (script.empty()) {
        state.SkipWithError("no solution script");
        return;
    }
    WindowFrames(state, [&] {
        QV::GameState::SetSeedOverride(kSeed);
        return StartScriptedRun(state, level, script.c_str(), kWarmUpFrames);
    });
}

// A frame of a menu screen, drawn: the interface is most of what it costs.
// The level select glides between its pages all the time, so its pager and
// page icons are measured at work.
void BM_MenuFrame(benchmark::State& state, const char* scene)
{
    UseBenchDataFolder("snw_menu_bench");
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
// A still screen as a window has it: the update and the window-scale
// picture, with nothing to draw again. The pause layer comes up over the
// running course at its second second.
void BM_StillWindowFrame(benchmark::State& state, const char* scene, const char* script)
{
    constexpr int kWindowScale = 2;
    constexpr int kSettleFrames = 180; // the pause layer is up and its fade done
    UseBenchDataFolder("snw_still_bench");
    QV::GameState::SetSeedOverride(kSeed);
    std::unique_ptr<GameHost> host = StartScriptedRun(state, scene, script, kSettleFrames);
    if (!host) return;
    for (auto _ : state) {
        host->RunFrame();
        benchmark::DoNotOptimize(&host->RenderScreen(kWindowScale));
    }
}
} // namespace

BENCHMARK_CAPTURE(BM_StillWindowFrame, mainMenu, "MainMenu", "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StillWindowFrame, paused, "GameScene", "5 down Right\n60 up Right\n120 down Pause\n122 up Pause\n")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuFrame, mainMenu, "MainMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuFrame, levelSelect, "LevelSelect")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameSceneFrame, update, false)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameSceneFrame, updateAndDraw, true)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneWindowFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelWindowFrame, Level1, "Level1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelWindowFrame, Level2, "Level2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelWindowFrame, Level3, "Level3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelWindowFrame, Level4, "Level4")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelWindowFrame, Level5, "Level5")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
