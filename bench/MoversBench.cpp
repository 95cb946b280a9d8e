#include "SceneRunBench.hpp"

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
    return StartScriptedRun(state, "MoversDemo", kRun, kWarmUpFrames);
}

void BM_MoversDemoFrame(benchmark::State& state, bool render)
{
    UseBenchDataFolder("snw_movers_bench");
    TimeRepeatedRun(state, render, kRunFrames, StartRun);
}
} // namespace

BENCHMARK_CAPTURE(BM_MoversDemoFrame, update, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MoversDemoFrame, updateAndDraw, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
