#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SceneRunBench.hpp"
#include "app/GameHost.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/storage/DataFolder.hpp"
#include "triggers/AmbitTriggerController.hpp"
#include "traps/ShootArrow2.hpp"

namespace {

constexpr int kSeed = 1;
constexpr int kWarmUpFrames = 30;    // the scene's first frames wake everything
constexpr int kRoundFrames = 600;    // frames before the scene starts again, its hazards spent
constexpr int kShotEvery = 40;       // frames between arrows
constexpr int kArrowsCarried = 1000; // never runs out

// "HazardsDemo" with every hazard live: each zone fired at once (rockets in
// turn, pianos, the spikes and their ball, the arrow jokes), the balls and
// the fire chain swinging, a beetle over the burner, an arrow every
// two-thirds of a second; the player stands at the start. Nothing drawn.
std::unique_ptr<GameHost> StartRound(benchmark::State& state)
{
    QV::GameState::SetSeedOverride(kSeed);
    auto host = std::make_unique<GameHost>(GameHost::Options{});
    std::string error;
    if (!host->LoadScene("HazardsDemo", error)) {
        state.SkipWithError(("HazardsDemo did not load: " + error).c_str());
        return nullptr;
    }
    host->RunFrames(kWarmUpFrames);
    Engine& engine = host->engine();
    SceneObject* player = engine.Find("Player");
    if (player) player->GetComponent<QV::Player>()->SetArrows(kArrowsCarried);
    for (QV::AmbitTriggerController* zone : engine.FindObjectsOfType<QV::AmbitTriggerController>()) {
        if (player) zone->collidingEntity = player;
        zone->Pull();
    }
    return host;
}

void BM_HazardsDemoFrame(benchmark::State& state)
{
    UseBenchDataFolder("snw_hazards_bench");
    std::unique_ptr<GameHost> host = StartRound(state);
    if (!host) return;
    int frame = 0;
    size_t objects = 0;
    for (auto _ : state) {
        host->RunFrame();
        if (++frame % kShotEvery == 0)
            if (auto* bow = host->engine().FindObjectOfType<QV::ShootArrow2>()) bow->DoShootArrow();
        if (frame % kRoundFrames == 0) {
            state.PauseTiming();
            objects = host->engine().objects().size();
            host.reset(); // one engine at a time: the old one must be gone before the new one starts
            host = StartRound(state);
            state.ResumeTiming();
            if (!host) return;
        }
    }
    state.counters["frames_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(objects ? objects : host->engine().objects().size()) + " objects");
}

} // namespace

BENCHMARK(BM_HazardsDemoFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK_MAIN();
