// What the montage costs: 100 tries drawn at once against none, at the
// logical 480 x 270 in a real level, and how much a 30-minute visit takes
// in the attempt store (the "bytes" counter must stay under 8 MB).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "SceneRunBench.hpp"
#include "app/GameHost.hpp"
#include "game/AttemptStore.hpp"
#include "game/GameState.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "ui/MontageGhost.hpp"

namespace {
constexpr int kWarmUpFrames = 30;         // the level's first frames
constexpr int kTryFrames = 600;           // frames of each drawn try before it starts over
constexpr float kSpread = 0.15f;          // units between neighbouring tries
constexpr int kThirtyMinutes = 30 * 60 * 60; // frames at 60 a second
constexpr int kFramesPerAttempt = 1200;   // a 20 s try, then a death

// A try running right through the view with small hops, one picture per step.
QV::AttemptTrajectory RunningTry(float startX, float startY, const std::vector<std::string>& looks)
{
    QV::AttemptTrajectory t;
    for (int f = 0; f < kTryFrames; ++f) {
        const float hop = static_cast<float>((f / 20) % 2) * 0.6f;
        t.Append({{startX + static_cast<float>(f) * 0.02f, startY + hop}, f % 120 > 60,
                  static_cast<uint8_t>(f / 6 % looks.size())});
    }
    t.end = QV::AttemptEnd::Died;
    return t;
}

void BM_DrawTries(benchmark::State& state)
{
    UseBenchDataFolder("snarewood-bench-montage");
    auto host = StartScriptedRun(state, "Level1", "", kWarmUpFrames);
    if (!host) return;
    const std::vector<std::string> looks = {"player_run", "player_idle", "player_jump"};
    const int count = static_cast<int>(state.range(0));
    const Camera* cam = Camera::main();
    const float x0 = cam ? cam->transform().position().x - 6 : 0;
    std::vector<QV::AttemptTrajectory> tries;
    for (int i = 0; i < count; ++i) tries.push_back(RunningTry(x0 + kSpread * static_cast<float>(i), 1.2f, looks));
    std::vector<QV::MontageGhost*> ghosts;
    auto begin = [&] {
        for (QV::MontageGhost* g : ghosts) host->engine().Destroy(g->gameObject());
        ghosts.clear();
        for (int i = 0; i < count; ++i) {
            SceneObject& obj = host->engine().CreateObject("Try");
            auto& g = obj.AddComponent<QV::MontageGhost>();
            g.Begin(tries[static_cast<size_t>(i)], i + 1, looks, 0.45f);
            ghosts.push_back(&g);
        }
    };
    begin();
    int frame = 0;
    for (auto _ : state) {
        if (++frame == kTryFrames) {
            state.PauseTiming();
            begin();
            host->RunFrames(1); // the old tries go at the end of a frame
            frame = 0;
            state.ResumeTiming();
        }
        for (QV::MontageGhost* g : ghosts) g->Step();
        host->Render();
        benchmark::DoNotOptimize(host->frame().Pixels());
    }
    state.counters["tries"] = count;
}

// A 30-minute visit of 20-second tries recorded frame by frame: the time a
// frame's record takes, and the bytes the store then holds.
void BM_StoreThirtyMinuteVisit(benchmark::State& state)
{
    const std::vector<std::string> looks = {"player_run", "player_idle", "player_jump", "player_fall"};
    size_t bytes = 0, kept = 0;
    for (auto _ : state) {
        QV::AttemptStore store;
        store.BeginVisit("GameScene");
        for (int f = 0; f < kThirtyMinutes; ++f) {
            const int inTry = f % kFramesPerAttempt;
            if (inTry == 0) store.BeginAttempt();
            const float x = 2.1f + static_cast<float>(inTry) * 0.083f;
            const float y = 1.2f + static_cast<float>((inTry / 24) % 2) * 0.05f * static_cast<float>(inTry % 24);
            store.Record({x, y}, (inTry / 200) % 2 == 1, looks[static_cast<size_t>(inTry / 8) % looks.size()]);
            if (inTry == kFramesPerAttempt - 1) store.EndAttempt(QV::AttemptEnd::Died, "Trap_17", {x, y});
        }
        bytes = store.Bytes();
        kept = store.attempts().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / kThirtyMinutes;
    state.counters["attempts_kept"] = static_cast<double>(kept);
    state.counters["under_8MB"] = bytes < QV::AttemptStore::kMaxBytes ? 1 : 0;
}
} // namespace

BENCHMARK(BM_DrawTries)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreThirtyMinuteVisit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
